#pragma once

// The sound request ring and packet buffer set-ups, and the consumer, which moves pending ring
// slots into the packet buffer and sends it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04b328);  // ring set-up (r4 = ring, r5 = capacity in slots)
TAVUN_DECLARE(fn_8c04b3d4);  // consumer (r0 = 0 or the code it reported)
TAVUN_DECLARE(fn_8c04b4e4);  // packet buffer set-up (r4 = 512-byte buffer)

}  // namespace orvex::gen
