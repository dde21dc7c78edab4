#pragma once

// Lays out the sound data slots and stream records at library initialisation.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04bef0);  // slot and stream record tables set-up (r0 = 0)

}  // namespace orvex::gen
