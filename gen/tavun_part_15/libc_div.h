#pragma once

// The compiler runtime's 32-bit division and remainder: dividend in r1, divisor in r0, result
// in r0; every other general register is preserved.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(libc_sdiv);  // 0x8c0fc218
TAVUN_DECLARE(libc_udiv);  // 0x8c0fc2cc
TAVUN_DECLARE(libc_smod);  // 0x8c0fc374
TAVUN_DECLARE(libc_umod);  // 0x8c0fc43c

}  // namespace orvex::gen
