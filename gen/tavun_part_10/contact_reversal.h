#pragma once

// The contact reversal after phase 2: a fighter whose made contact touched a box of a
// reversing kind exchanges the contact with the touched actor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b5f1c);  // entry of phase 2's follow-up
TAVUN_DECLARE(fn_8c0b5f28);  // clears the marks, then tests and reverses every fighter
TAVUN_DECLARE(fn_8c0b5fe2);  // r4 player, r5 team slot: 0 when its contact reverses, else -1
TAVUN_DECLARE(fn_8c0b6124);  // r4 player, r5 team slot: reverses its contact; r0 0

}  // namespace orvex::gen
