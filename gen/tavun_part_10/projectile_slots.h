#pragma once

// Each side's projectile slot table: eight slots in its PlayerRecord naming the two tasks of a
// live projectile pair; the free-slot count and search, and the hand-over to another side.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b114c);  // r4 descriptor: r0 = free slots of its side (0-8)
TAVUN_DECLARE(fn_8c0b11a6);  // r4 descriptor: r0 = lowest free slot of its side, or -1
TAVUN_DECLARE(fn_8c0b11fe);  // r4 old descriptor, r5 slot index, r6 descriptor of the new side

}  // namespace orvex::gen
