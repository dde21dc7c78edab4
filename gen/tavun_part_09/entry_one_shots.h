#pragma once

// Sound-entry one-shots: one entry of a sound table played on a game sound channel, and two
// players that alternate between a pair of channels.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a1990);  // r4 SoundEvent, r5 channel, r6 full-level flag
TAVUN_DECLARE(fn_8c0a1adc);  // event 0x13f on channel 28 or 29 at the effect level
TAVUN_DECLARE(fn_8c0a1b00);  // event 0x13e on channel 30 or 31 at full level

}  // namespace orvex::gen
