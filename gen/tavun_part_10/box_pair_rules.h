#pragma once

// The box pair rules of contact_reaction_table: whether the first party's box acts on the second
// party's (r0 0) or not (-1). r4 the first HitBox, r5 the second.

#include "gen/guest.h"

namespace orvex::gen {

// Entries that forward to the rank rule.
TAVUN_DECLARE(fn_8c0b4964);
TAVUN_DECLARE(fn_8c0b4984);
TAVUN_DECLARE(fn_8c0b49a4);
TAVUN_DECLARE(fn_8c0b49c4);
TAVUN_DECLARE(fn_8c0b49e4);
TAVUN_DECLARE(fn_8c0b4a04);
TAVUN_DECLARE(fn_8c0b4a24);
TAVUN_DECLARE(fn_8c0b4a44);
TAVUN_DECLARE(fn_8c0b4a64);
// Entries that forward to the level rule.
TAVUN_DECLARE(fn_8c0b4a84);
TAVUN_DECLARE(fn_8c0b4aa4);
TAVUN_DECLARE(fn_8c0b4ac4);
TAVUN_DECLARE(fn_8c0b4ae4);
TAVUN_DECLARE(fn_8c0b4b04);  // rank rule: second types 15-23
TAVUN_DECLARE(fn_8c0b4c02);  // level rule: second types 24-27

}  // namespace orvex::gen
