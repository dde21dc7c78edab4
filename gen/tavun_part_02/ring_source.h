#pragma once

// The ring source: a byte ring between one writer (lane 0, space) and one reader (lane 1, data),
// whose overhang mirrors the ring's first bytes so that every region handed out is contiguous.
// Its destroy, id_record and set_error_handler are in voice_source_pools.h.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c038308);  // create: r4 = ring base, r5 = ring size, r6 = overhang; r0 = it or 0
TAVUN_DECLARE(fn_8c038392);  // reset
TAVUN_DECLARE(fn_8c0383a0);  // lane_count
TAVUN_DECLARE(fn_8c0383f2);  // take_region
TAVUN_DECLARE(fn_8c0384c4);  // put_region
TAVUN_DECLARE(fn_8c038598);  // return_region
TAVUN_DECLARE(fn_8c03866c);  // can_take
TAVUN_DECLARE(fn_8c0386f2);  // r0 = ring base
TAVUN_DECLARE(fn_8c0386f6);  // r0 = ring size
TAVUN_DECLARE(fn_8c0386fa);  // r0 = overhang

}  // namespace orvex::gen
