#pragma once

// The sound event dispatcher.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a2060);  // r4 SoundEvent, r5 actor or 0; r0 channel or stream slot, or -1

}  // namespace orvex::gen
