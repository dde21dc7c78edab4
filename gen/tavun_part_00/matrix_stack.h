#pragma once

// The matrix stack over XMTRX and the composing operations on a matrix M: XMTRX when r4 = 0,
// else the 64 bytes at r4, changed in place. Every operation multiplies M on the right.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01324c);  // initialise on buffer r4 of r5 matrices; XMTRX = default
TAVUN_DECLARE(fn_8c013188);  // pop into XMTRX; r0 = 0 when empty
TAVUN_DECLARE(fn_8c0131b8);  // push XMTRX; r0 = 0 when full
TAVUN_DECLARE(fn_8c013454);  // M = default matrix
TAVUN_DECLARE(fn_8c0133ec);  // M = M x translation(fr4, fr5, fr6)
TAVUN_DECLARE(fn_8c0132b0);  // M = M x rotation about z by angle r5
TAVUN_DECLARE(fn_8c01334c);  // M = M x scale(fr4, fr5, fr6)
TAVUN_DECLARE(fn_8c0131f0);  // three floats at r6 = M x (point at r5, 1)

}  // namespace orvex::gen
