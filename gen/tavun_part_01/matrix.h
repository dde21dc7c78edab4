#pragma once

// Matrix helpers over XMTRX (XF0-XF15; word k of a 64-byte block is XFk, r4 = 0 meaning XMTRX
// itself): store, stack push with an optional load, in-place inverse, product with a block in
// memory, and the tangent of a 16-bit angle.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c024cdc);  // store XMTRX at r4
TAVUN_DECLARE(fn_8c024d08);  // invert the block at r4 (or XMTRX); r0 = 0 for a zero determinant
TAVUN_DECLARE(fn_8c025510);  // target r4 (or XMTRX) := S (at r5) x target
TAVUN_DECLARE(fn_8c025600);  // push XMTRX, then load the block at r4 unless 0; r0 = 0 when full
TAVUN_DECLARE(fn_8c025664);  // fr0 = tangent of the angle r4 & 0xffff

}  // namespace orvex::gen
