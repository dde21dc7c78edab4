#pragma once

// Character eligibility on the selection screens, the random pick with its memory of drawn
// characters, and cursor moves over the character grid.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0676c0);  // r0 = 1 when any hidden character may be chosen
TAVUN_DECLARE(fn_8c06779c);  // r4 side, r5 character, r6 real only; r0 = 0 eligible, 1 not
TAVUN_DECLARE(fn_8c06793c);  // clears pick_used
TAVUN_DECLARE(fn_8c06796c);  // r4 side; r0 = a random eligible character not drawn yet
TAVUN_DECLARE(fn_8c0679f0);  // r4 side, r5 character, r6 mode 0-5; r0 = the new character

}  // namespace orvex::gen
