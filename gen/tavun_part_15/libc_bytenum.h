#pragma once

// The byte-array arithmetic of the decimal conversion: ByteNumber primitives, the ByteFloat
// multiply and divide, powers of ten and the decimal scaling, and the double splitting
// routines (classification, unpacking, frexp, modf, decimal exponent estimate).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c107cbc);  // all-zero test
TAVUN_DECLARE(fn_8c108204);  // comparison
TAVUN_DECLARE(fn_8c108950);  // addition
TAVUN_DECLARE(fn_8c10818c);  // subtraction
TAVUN_DECLARE(fn_8c1080c4);  // left shift by 0 to 7 bits
TAVUN_DECLARE(fn_8c108568);  // left shift by one bit
TAVUN_DECLARE(fn_8c108134);  // right shift by 0 to 7 bits
TAVUN_DECLARE(fn_8c108afc);  // right shift by one bit
TAVUN_DECLARE(fn_8c108620);  // 32-bit word, most significant byte first
TAVUN_DECLARE(fn_8c108b48);  // 16-bit word, most significant byte first
TAVUN_DECLARE(fn_8c10887c);  // sticky bit
TAVUN_DECLARE(fn_8c108790);  // round half to even
TAVUN_DECLARE(fn_8c108340);  // 16-bit signed division, r1 / r0

TAVUN_DECLARE(fn_8c108998);  // 64 x 64 -> 128-bit significand product
TAVUN_DECLARE(fn_8c1085b0);  // ByteFloat multiplication
TAVUN_DECLARE(fn_8c108390);  // ByteFloat division

TAVUN_DECLARE(fn_8c108110);  // copy a power of five
TAVUN_DECLARE(fn_8c108a64);  // exact power of ten
TAVUN_DECLARE(fn_8c10863c);  // power of ten
TAVUN_DECLARE(fn_8c107cdc);  // decimal scaling to a 64-bit integer

TAVUN_DECLARE(fn_8c108524);  // double classification
TAVUN_DECLARE(fn_8c108238);  // double unpacking
TAVUN_DECLARE(fn_8c107e26);  // frexp
TAVUN_DECLARE(fn_8c107fa4);  // modf
TAVUN_DECLARE(fn_8c107ddc);  // decimal exponent estimate

}  // namespace orvex::gen
