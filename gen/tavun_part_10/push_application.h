#pragma once

// The push application at the end of phase 3: each fighter moves by its largest pending push,
// or hands its pushes back when pushed from both sides.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b599a);  // every eligible fighter in player and team-slot order
TAVUN_DECLARE(fn_8c0b5a10);  // r4 ActorRecord, r5 player: applies or hands over its pushes

}  // namespace orvex::gen
