#pragma once

// The object table: registration of the frame's objects, their class test, the reset, the
// draw walk and the release of the object textures.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08d738);  // class test: r0 = 0 for exactly one class bit, else 1
TAVUN_DECLARE(fn_8c08d7fe);  // release the object texture set
TAVUN_DECLARE(fn_8c08d818);  // reset: zero the table and the sprite-object words
TAVUN_DECLARE(fn_8c08d898);  // register the object r4
TAVUN_DECLARE(fn_8c08d900);  // draw walk: draw every registered object, empty the count

}  // namespace orvex::gen
