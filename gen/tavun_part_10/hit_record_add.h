#pragma once

// Adding to the hit record table, and the side-membership check it uses on partners.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0abdd4);  // r4 actor or 0: 0 when one of its side's registered tasks drives it
TAVUN_DECLARE(fn_8c0abf18);  // r4 actor, r5 bit word: add or update its hit record

}  // namespace orvex::gen
