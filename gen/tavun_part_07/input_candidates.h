#pragma once

// The input candidates of fighter control built on the command matcher: the matcher
// candidates over fixed tables, the state dispatcher, the extended command 48 check and the
// request candidate with its request clear.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07ffd8);  // r4 actor: action of table 0x8c12a2a8, or -1
TAVUN_DECLARE(fn_8c080034);  // r4 actor: the state candidate its flags choose
TAVUN_DECLARE(fn_8c080cd0);  // r4 actor: action of table 0x8c12a338, or -1
TAVUN_DECLARE(fn_8c080d10);  // r4 actor: action of table 0x8c12a368 (with sub-state 4), or -1
TAVUN_DECLARE(fn_8c080d84);  // r4 actor: action of table 0x8c12a3e0, or -1
TAVUN_DECLARE(fn_8c080dd0);  // r4 actor: the matcher's word for table 0x8c12a2f0, latest update
TAVUN_DECLARE(fn_8c080e08);  // r4 actor: the matcher's word for table 0x8c12a308, latest update
TAVUN_DECLARE(fn_8c080e40);  // r4 actor: extended command 48 raises bit 1 of +0x498; -1
TAVUN_DECLARE(fn_8c080828);  // r4 actor: clears the five request bits of +0x4a0
TAVUN_DECLARE(fn_8c080842);  // r4 actor: switch and special actions from input and requests

}  // namespace orvex::gen
