#pragma once

// The box overlap test of the collision pass and the contact point of an overlap.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b4dc0);  // r4 first HitBox, r5 second, r6 gate: 0 overlap, -1 not
TAVUN_DECLARE(fn_8c0b5096);  // the centre of the last overlap into the second actor

}  // namespace orvex::gen
