#pragma once

// The fighter slide: moves every fighter on the stage horizontally by the distance the effect
// carries, a bounded step per frame, holding the view bounds open while it runs.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c04e4);  // op: 0x80 while distance remains, 1 in the frame of the rest

}  // namespace orvex::gen
