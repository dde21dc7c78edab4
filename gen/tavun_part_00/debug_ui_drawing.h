#pragma once

// Drawing of debug UI objects: the clip test of a box against the object's rect, gradient and
// textured quads, bevels and the drop shadow. Boxes are {x, y, width, height} relative to the
// object's rect; each drawing takes one fresh depth from the root.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01766c);  // clip test (any, reference rect, box); r0 = 1 out of bounds
TAVUN_DECLARE(fn_8c01797c);  // textured quad in two passes (object, box, uv, header; colour, byte)
TAVUN_DECLARE(fn_8c017b0c);  // gradient quad (object, box, four colours)
TAVUN_DECLARE(fn_8c017c04);  // gradient quad, the other diagonal (object, box, four colours)
TAVUN_DECLARE(fn_8c017cf8);  // bevel (object, box, two colours)
TAVUN_DECLARE(fn_8c017df2);  // inverted bevel (object, box, two colours)
TAVUN_DECLARE(fn_8c017eec);  // drop shadow right of and below the box (object, box, width)

}  // namespace orvex::gen
