#pragma once

// The per-frame texture-set loader: the loader step, its primary and secondary passes, and the
// release of the after-load buffers of the counted records.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c092a46);  // loader step: the primary pass, then the secondary when it finished
TAVUN_DECLARE(fn_8c0924b4);  // primary pass; r0 = 1 when every record was consumed, 0 when it stopped
TAVUN_DECLARE(fn_8c092788);  // secondary pass over the (never filled) secondary list
TAVUN_DECLARE(fn_8c0921a0);  // release the after-load buffers of the records below the saved counts

}  // namespace orvex::gen
