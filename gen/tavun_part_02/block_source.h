#pragma once

// The block source: a block of bytes in memory read once through its data lane (lane 1); its
// space lane is always empty. Its destroy, id_record and set_error_handler are in
// voice_source_pools.h.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c037ff4);  // create: r4 = block, r5 = length; r0 = it or 0
TAVUN_DECLARE(fn_8c03807e);  // reset
TAVUN_DECLARE(fn_8c038088);  // lane_count
TAVUN_DECLARE(fn_8c0380d2);  // take_region
TAVUN_DECLARE(fn_8c038144);  // put_region
TAVUN_DECLARE(fn_8c03819c);  // return_region
TAVUN_DECLARE(fn_8c038234);  // can_take

}  // namespace orvex::gen
