#pragma once

// The world shift task handlers of the fight scene.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c084aa0);  // move every registered object and the camera; keep the shift
TAVUN_DECLARE(fn_8c084b54);  // move the objects that are not fighters nor marked; clear it

}  // namespace orvex::gen
