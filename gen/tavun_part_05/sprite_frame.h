#pragma once

// Sprite elements of draw kind 0x80: the frame advanced through the frame lookup, the quad
// filled from the element's frame and image tables and queued (or captured, or used to scroll
// the camera).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c064788);  // r4 = SpriteElementData

}  // namespace orvex::gen
