#pragma once

// Filled discs as Gouraud strips: the disc drawer and a scene object's disc.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e1ca0);  // r4 SceneObjectRecord: its disc
TAVUN_DECLARE(fn_8c0e1d52);  // r4 colour, r5 segments, fr4 alpha factor, fr5-fr6 centre, fr7 z, fr8 radius

}  // namespace orvex::gen
