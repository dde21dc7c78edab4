#pragma once

// The tiled image of a scene object (draw kind 0).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e07a0);  // r4 SceneObjectRecord: r0 = 0 image not ready, else 1

}  // namespace orvex::gen
