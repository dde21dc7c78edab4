#pragma once

// The interruption reset: an actor switched into a new action by force loses its per-action
// state, and its side's running one-time effect and signals are stopped.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0aaf3c);  // r4 actor

}  // namespace orvex::gen
