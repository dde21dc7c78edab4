#pragma once

// Cache control and operand-cache range maintenance of the sound library.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c035ce4);  // mask interrupts, then the address-array clear (uncached)
TAVUN_DECLARE(fn_8c035d10);  // the address-array clear, run from 0xac035d10
TAVUN_DECLARE(fn_8c035d98);  // CCR = r4 after invalidating both caches
TAVUN_DECLARE(fn_8c035dc2);  // operand-cache maintenance over r5 bytes from r4
TAVUN_DECLARE(fn_8c035e26);  // (jumped to) large range: mask interrupts
TAVUN_DECLARE(fn_8c035e54);  // (jumped to, uncached) the address-array walk
TAVUN_DECLARE(fn_8c035f66);  // (jumped to) upper-half walk without OIX
TAVUN_DECLARE(fn_8c035fd0);  // (jumped to) IMASK restored, then as fn_8c035fe4
TAVUN_DECLARE(fn_8c035fe4);  // (jumped to) the frame dropped, registers restored, return

}  // namespace orvex::gen
