#pragma once

// The board's sound bank: start-up, shutdown, the sound-test playback step, the preview
// switch of the settings screen and the size rounding of the bank file.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c1046f8);  // sound bank start-up
TAVUN_DECLARE(fn_8c1048ec);  // sound bank shutdown
TAVUN_DECLARE(fn_8c104910);  // sound-test playback step
TAVUN_DECLARE(fn_8c1049e6);  // size rounding to 2048 bytes
TAVUN_DECLARE(fn_8c104a14);  // preview switch

}  // namespace orvex::gen
