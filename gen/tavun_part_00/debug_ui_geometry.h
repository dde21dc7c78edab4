#pragma once

// Geometry of the base debug UI object: point tests, relative points, moving and resizing,
// keeping a rectangle on screen and the dock layout of children in the client area.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c016c02);  // base layout (object)
TAVUN_DECLARE(fn_8c016c5a);  // base dock_into (object, remaining rectangle)
TAVUN_DECLARE(fn_8c016d52);  // base moved_by (object, dx, dy)
TAVUN_DECLARE(fn_8c016dc8);  // point test (object, point); r0 = 1 inside
TAVUN_DECLARE(fn_8c016dfa);  // point test grown by 4 (object, point); r0 = 1 inside
TAVUN_DECLARE(fn_8c016e32);  // point made relative to the object (in place)
TAVUN_DECLARE(fn_8c016e56);  // rect by value into the area whose address is the stack word
TAVUN_DECLARE(fn_8c016e7c);  // move and resize (object, rectangle relative to the parent)
TAVUN_DECLARE(fn_8c016f00);  // keep on screen, then move (object, rectangle)
TAVUN_DECLARE(fn_8c016f58);  // dock mode, then the layout of the parent (or the object)

}  // namespace orvex::gen
