#pragma once

// The box pair contact of phase 2: overlap, the contact rule of two band boxes, the recording
// and the settling of the first actor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b4768);  // r4 first HitBox, r5 second: r0 -1

}  // namespace orvex::gen
