#pragma once

// Copies between main memory and texture memory through the CPU's access areas, the default
// background plane of a new render context, and the texture DMA switch.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c053000);  // r4 = RAM, r5 = texture offset, r6 = bytes (0: 0xeeee); via 0xa4000000
TAVUN_DECLARE(fn_8c053060);  // r4 = texture offset, r5 = RAM, r6 = bytes (0: 0xeeee); via 0xa5000000
TAVUN_DECLARE(fn_8c0534c0);  // r4 = context: the default background plane; r0 of the last step
TAVUN_DECLARE(fn_8c053580);  // r0 = the texture DMA switch

}  // namespace orvex::gen
