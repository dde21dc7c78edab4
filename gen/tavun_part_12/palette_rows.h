#pragma once

// Fighter palette rows: the row a sprite part uses, its registered colours and palette effects.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cf05c);  // r4 character, r5 variant: r0 = palette variant byte (signed)
TAVUN_DECLARE(fn_8c0cf628);  // r4 actor, r5 draw record, r6 base row, r7 effect: r0 = row

}  // namespace orvex::gen
