#pragma once

// Phase 1's contact test of a box 4 or 5 against a defender's body box, and its rule routines.

#include "gen/guest.h"

namespace orvex::gen {

// r4 box owner, r5 defender, r6 PendingContact, r7 box index: 1 when the record was filled.
TAVUN_DECLARE(fn_8c0b1dac);
// Rules (r4 box owner, r5 defender): 1 when the contact holds.
TAVUN_DECLARE(fn_8c0b1c98);  // body box type 0 or 1, no guard flags
TAVUN_DECLARE(fn_8c0b1cd8);  // body box type 0, no guard flags
TAVUN_DECLARE(fn_8c0b1d0e);  // body box type 1, no guard flags
TAVUN_DECLARE(fn_8c0b1d46);  // body box type 2
TAVUN_DECLARE(fn_8c0b1d6e);  // always
TAVUN_DECLARE(fn_8c0b1d84);  // a guard flag set

}  // namespace orvex::gen
