#pragma once

// The computer opponent's decision predicates: a chance against the fighter's skill row, a
// weighted pick among variants, and what each does at once on its decision.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e3c12);  // r4 fighter: clear the target, refresh the range, decide (mode 2)
TAVUN_DECLARE(fn_8c0e3c86);  // r4 fighter: the same, deciding only while the held latch is on
TAVUN_DECLARE(fn_8c0e3d84);  // r4 fighter: chance 1 unless refused
TAVUN_DECLARE(fn_8c0e3e00);  // r4 fighter: chance 2 unless refused
TAVUN_DECLARE(fn_8c0e3e7a);  // r4 fighter: chance 3, then the reaction variant
TAVUN_DECLARE(fn_8c0e3ef2);  // r4 fighter: the threat answer bit by a weighted pick
TAVUN_DECLARE(fn_8c0e3fd0);  // r4 fighter: chance 0, then a random command
TAVUN_DECLARE(fn_8c0e4048);  // r4 fighter: chance 6, then answer the opponent's action
TAVUN_DECLARE(fn_8c0e40a8);  // r4 fighter: fn_8c0e40e8, else fn_8c0e4164
TAVUN_DECLARE(fn_8c0e40e8);  // r4 fighter: chance 4, then command 4
TAVUN_DECLARE(fn_8c0e4164);  // r4 fighter: chance 5, then command 8
TAVUN_DECLARE(fn_8c0e41e0);  // r4 fighter: one draw in switch_scale, then the healthiest member

}  // namespace orvex::gen
