#pragma once

// Where a new sound plays and how it sounds from its actor's place: channel and stream slot
// choice by precedence, scene and character tests, stage sound class and zone, pan and
// attenuation.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a04a8);  // stream slot choice: r4 first, r5 end, r6 precedence; r0 slot or 255
TAVUN_DECLARE(fn_8c0a0576);  // channel choice: r4 first, r5 end, r6 precedence; r0 channel or 255
TAVUN_DECLARE(fn_8c0a0a84);  // r0 = 1 in a muted-sound scene
TAVUN_DECLARE(fn_8c0a0ae8);  // r0 = 1 for the actor r4 of character 14, 29, 36 or 37
TAVUN_DECLARE(fn_8c0a0b28);  // r0 = stage sound class of the sound number r4
TAVUN_DECLARE(fn_8c0a0d00);  // r0 = stage zone 0-3 of the x position at r4
TAVUN_DECLARE(fn_8c0a0dd6);  // fr0 = pan value of the x position at r4
TAVUN_DECLARE(fn_8c0a0e28);  // pans channel r4 by the value fr4
TAVUN_DECLARE(fn_8c0a0e9c);  // fr0 = attenuation of the pan value fr4

}  // namespace orvex::gen
