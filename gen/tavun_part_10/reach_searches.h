#pragma once

// Reach searches: whether an object of a side can reach an actor now, by the object's flags,
// its action's range class or class code and the horizontal distance.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b7ec8);  // r4 object A, r5 actor B: 1 when A is within reach of B
TAVUN_DECLARE(fn_8c0b8096);  // r4 B, r5 side: over the side's fighters
TAVUN_DECLARE(fn_8c0b8104);  // r4 B, r5 side: over the side's parent-linked objects
TAVUN_DECLARE(fn_8c0b8174);  // r4 B, r5 side: over the side's projectile partners
TAVUN_DECLARE(fn_8c0b81e4);  // r4 B, r5 side: the three searches in turn

}  // namespace orvex::gen
