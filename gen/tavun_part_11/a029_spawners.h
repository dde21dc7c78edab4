#pragma once

// a029 handlers that create one effect actor beside its owner, and the continuation entries
// inside the body of fn_8c0c56f4.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c496e);  // effect: animation 240, program 0x8c12cc68
TAVUN_DECLARE(fn_8c0c4ace);  // effect: animation 257, program 0x8c12cc6a
TAVUN_DECLARE(fn_8c0c4c32);  // effect: animation 256, program 0x8c12cc6c
TAVUN_DECLARE(fn_8c0c5238);  // stand-alone sprite effect: animation 4 + index, 0x8c12cc74
TAVUN_DECLARE(fn_8c0c53e0);  // stand-alone sprite effect: animation 4 + index, 0x8c12cc76
TAVUN_DECLARE(fn_8c0c5588);  // effect: animation 146 + index, program 0x8c12cc78
TAVUN_DECLARE(fn_8c0c56f4);  // effect: animation 208, program 0x8c12cc7a
TAVUN_DECLARE(fn_8c0c5c38);  // owner variant_f7 = 0; effect: animation 205, program 0x8c12cc91

// Continuation entries of fn_8c0c56f4: each runs its rest from the frame it finds.
TAVUN_DECLARE(fn_8c0c571e);  // r0 = first advanced cursor
TAVUN_DECLARE(fn_8c0c5730);
TAVUN_DECLARE(fn_8c0c5734);  // r0 = address of the first operand
TAVUN_DECLARE(fn_8c0c5748);
TAVUN_DECLARE(fn_8c0c574c);  // r0 = second advanced cursor
TAVUN_DECLARE(fn_8c0c575e);
TAVUN_DECLARE(fn_8c0c5762);  // r0 = address of the second operand
TAVUN_DECLARE(fn_8c0c5820);  // fr0 = creation offset, r8 = actor + 4
TAVUN_DECLARE(fn_8c0c5826);  // the allocation failed: r0 = 0
TAVUN_DECLARE(fn_8c0c5832);  // the list add and the return

}  // namespace orvex::gen
