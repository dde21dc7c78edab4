#pragma once

// A transfer descriptor made a PVR-DMA into the fog table registers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0538c0);  // r4 = descriptor, r5 = table byte offset, r6 = source, r7 = bytes; r0 = 0

}  // namespace orvex::gen
