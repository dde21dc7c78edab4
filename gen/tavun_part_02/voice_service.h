#pragma once

// The voice service step: every voice in use advanced by one step of its state machine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c037318);  // one step of voice r4
TAVUN_DECLARE(fn_8c037458);  // the walk over the voice table, masked

}  // namespace orvex::gen
