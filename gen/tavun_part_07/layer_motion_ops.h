#pragma once

// The motion operations of the layer script (r4 operands, r5 the StageObjectRecord, r6 the axis:
// r0 = the operand bytes), the empty operation, the motion call gate and the last-frame test.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08a546);  // r0 = 1 in the last frame of a looping command of layer r4
TAVUN_DECLARE(fn_8c08a56c);  // empty operation: r0 = 0
TAVUN_DECLARE(fn_8c08a586);  // still: mode 0x01, everything 0
TAVUN_DECLARE(fn_8c08a604);  // one-frame step s
TAVUN_DECLARE(fn_8c08a688);  // velocity v << 8
TAVUN_DECLARE(fn_8c08a710);  // velocity v << 8, acceleration a << 4
TAVUN_DECLARE(fn_8c08a7ac);  // acceleration a << 4, velocity kept
TAVUN_DECLARE(fn_8c08a82c);  // mode 0x02: velocity v << 8 times factor f x 2, scaled once
TAVUN_DECLARE(fn_8c08a902);  // mode 0x04 with parameter p
TAVUN_DECLARE(fn_8c08a98c);  // mode 0x08 with parameter p
TAVUN_DECLARE(fn_8c08aa0e);  // tail: r15 += 12, return
TAVUN_DECLARE(fn_8c08aa16);  // one-frame step s >> 8
TAVUN_DECLARE(fn_8c08aaa8);  // mode 0x10: velocity v << 8, parameter t >> 8
TAVUN_DECLARE(fn_8c08ab64);  // mode 0x10: velocity, acceleration, parameter t >> 8
TAVUN_DECLARE(fn_8c08ac34);  // gate: r4 axis, r5 operation, r6 r7 operands, stack record; r0 = -1

}  // namespace orvex::gen
