#pragma once

// The matchup value pick of the game scenes' element scripts.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d3524);  // r4 channel, r5 key 1, r6 key 2, r7 flag: r0 = the value (s16)

}  // namespace orvex::gen
