#pragma once

// The queue source: four lanes, each an ordered queue of regions in linked nodes; in merge mode
// adjacent regions merge and takes split. Its destroy, id_record and set_error_handler are in
// voice_source_pools.h.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c038774);  // create: r4 = merge mode, r5 = node area, r6 = its bytes; r0 = it or 0
TAVUN_DECLARE(fn_8c038806);  // reset
TAVUN_DECLARE(fn_8c038874);  // lane_count
TAVUN_DECLARE(fn_8c0388ba);  // take_region
TAVUN_DECLARE(fn_8c038986);  // put_region
TAVUN_DECLARE(fn_8c038a4e);  // return_region
TAVUN_DECLARE(fn_8c038b2a);  // can_take

}  // namespace orvex::gen
