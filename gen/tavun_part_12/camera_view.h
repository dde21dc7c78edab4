#pragma once

// The camera's view recompute and reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0db580);  // view rectangle and limits from the camera; 3D view re-applied
TAVUN_DECLARE(fn_8c0db690);  // camera reset on the stage, then the view recompute

}  // namespace orvex::gen
