#pragma once

// Sets two animation channels of a fighter from its character's motion triple.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a5a80);  // r4 character, r5 direction mode, r6 scale mode, r7 actor

}  // namespace orvex::gen
