#pragma once

// The computer opponent's reaction to the opposing side: a check of that side's fighters and
// object tasks, the target handed on, and a command or a target reaction by mode.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e7410);  // r4 mode 0-2, r5 fighter

}  // namespace orvex::gen
