#pragma once

// The per-side computer-player task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0744e0);  // r4 task: the computer's step and the input step of its channel

}  // namespace orvex::gen
