#pragma once

// The per-player prompt pass of the scenes 0x300-0x3ff with its credit prompts, the continue
// countdown and the leave display.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d506c);  // pass: r4 BoardSettings copy, r5 CoinState copy
TAVUN_DECLARE(fn_8c0d523c);  // common-count prompt: r5 CoinState copy, r6 player
TAVUN_DECLARE(fn_8c0d537c);  // per-player-count prompt: r5 CoinState copy, r6 player
TAVUN_DECLARE(fn_8c0d54f0);  // continue countdown step of player r4
TAVUN_DECLARE(fn_8c0d57b4);  // leave display step of player r4

}  // namespace orvex::gen
