#pragma once

// Matrix builders: each multiplies its factor in front of XMTRX (X becomes F x X), the camera's
// order, opposite to the composing operations of the matrix stack.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c014068);  // X = Rx(r4) x X; r0 = the push's
TAVUN_DECLARE(fn_8c014194);  // X = Ry(r4) x X
TAVUN_DECLARE(fn_8c0142b8);  // X = Rz(r4) x X
TAVUN_DECLARE(fn_8c0143c6);  // translation -= (fr4, fr5, fr6)
TAVUN_DECLARE(fn_8c014454);  // vector at r4 = translation of the inverse of X
TAVUN_DECLARE(fn_8c01449c);  // camera placed at the vector r4 with X's orientation
TAVUN_DECLARE(fn_8c014526);  // X = look-at(eye r4, target r5, up r6) x X
TAVUN_DECLARE(fn_8c01465c);  // Euler angles at r4, order r5 (0: Z, Y, X; else Y, X, Z)

}  // namespace orvex::gen
