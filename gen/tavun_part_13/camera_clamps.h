#pragma once

// The clamps that keep the camera's scroll position inside the stage.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dbd2c);  // camera_x into [0, stage width - 640], the upper bound last
TAVUN_DECLARE(fn_8c0dbd64);  // camera_y into [0, stage height - 480], the upper bound last

}  // namespace orvex::gen
