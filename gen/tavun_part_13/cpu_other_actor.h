#pragma once

// The computer opponent's reactions to another actor: within reach, the reaction that
// cpu_reaction names; and a random reaction drawn by level.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e4a8c);  // r4 fighter, r5 other actor: r0 = 1 when the reaction step ran
TAVUN_DECLARE(fn_8c0e4c02);  // r4 fighter, r5 other actor: one attack-button press
TAVUN_DECLARE(fn_8c0e4c8c);  // r4 fighter, r5 other actor, r6 value: held movement input
TAVUN_DECLARE(fn_8c0e4d58);  // r4 fighter: one of three reactions drawn by level

}  // namespace orvex::gen
