#pragma once

// Action classification and the transition rules of a character's class table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b6388);  // r4 selector, r5 variant, r6 action: class code, sign-extended
TAVUN_DECLARE(fn_8c0b6440);  // r4 fighter, r5 requested action, r6 set: allowing bit, or 0
TAVUN_DECLARE(fn_8c0b66cc);  // r4 actor, r5 condition word: first bit of set 0 that holds
TAVUN_DECLARE(fn_8c0b6960);  // r4 actor, r5 condition word: first bit of set 1 that holds
TAVUN_DECLARE(fn_8c0b6c04);  // r4 actor: bit 1 / bit 0 for the side's projectile partners

}  // namespace orvex::gen
