#pragma once

// The a029 handler that creates two effects at one point beside the owner with a black flash.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c3b34);  // two stand-alone effects, flash, event; r0 = the first task or 0

}  // namespace orvex::gen
