#pragma once

// Collision phase 3, the body push: every eligible fighter against every other, body box 6
// against body box 6, half of each separation into both push tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b5434);  // the driver: matrix clear, pairs, push application
TAVUN_DECLARE(fn_8c0b55ce);  // r4, r5 ActorRecords, r6, r7 players: one pair
TAVUN_DECLARE(fn_8c0b57b8);  // r4, r5 ActorRecords, r6 overlap: the signed push of r4

}  // namespace orvex::gen
