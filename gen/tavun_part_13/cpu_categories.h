#pragma once

// The computer opponent's questions about action categories: which category a fighter reacts
// to, the class of a category, and a four-way choice weighted by a category's kind.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e5b20);  // r4 fighter (unused), r5 actor: class of its category, 0 read as 3
TAVUN_DECLARE(fn_8c0e5c90);  // r4 actor: r0 = 0-3, weighted by its category's weight set
TAVUN_DECLARE(fn_8c0e5e5a);  // r4 fighter: the category it reacts to (245 may become 255)
TAVUN_DECLARE(fn_8c0e5eda);  // r4 fighter: the opponent's category, or the fighter's own cases
TAVUN_DECLARE(fn_8c0e5fa0);  // r4 category: its class, sign-extended

}  // namespace orvex::gen
