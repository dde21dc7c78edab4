#pragma once

// The scripted text task's per-frame handler, with its text script step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c77ec);  // r4 text task: script step, draw pass, exit test, drift

}  // namespace orvex::gen
