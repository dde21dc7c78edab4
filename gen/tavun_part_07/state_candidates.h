#pragma once

// The state input candidates: a command candidate table chosen from the input directions and
// the actor's state, run through the command matcher.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c080120);  // r4 actor: grid by state row and direction column
TAVUN_DECLARE(fn_8c08026c);  // r4 actor: grid by input row, with extended command 48
TAVUN_DECLARE(fn_8c0803d8);  // r4 actor: direction lists
TAVUN_DECLARE(fn_8c080488);  // the same
TAVUN_DECLARE(fn_8c080534);  // the same
TAVUN_DECLARE(fn_8c0805e0);  // the same with the second list row
TAVUN_DECLARE(fn_8c080688);  // direction lists needing bits 0 and 3; -1 with state bit 19
TAVUN_DECLARE(fn_8c080764);  // the same as 0x8c0803d8

}  // namespace orvex::gen
