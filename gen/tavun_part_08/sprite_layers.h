#pragma once

// SpriteLayer records: the initialisers and the copy from an owner's layer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08d9c8);  // initialise r5 layers from r4, each with its full LayerEffect reset
TAVUN_DECLARE(fn_8c08da18);  // initialise the layer r4
TAVUN_DECLARE(fn_8c08daae);  // copy the copied fields of layer r5 into layer r4

}  // namespace orvex::gen
