#pragma once

// Pushing two actors apart horizontally, both kept inside the view limits.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b5ce4);  // r4, r5 ActorRecords, r6 distance: apart, then clamped
TAVUN_DECLARE(fn_8c0b5ec4);  // r4, r5 i16 addresses, r6 low, r7 high: both clamped

}  // namespace orvex::gen
