#pragma once

// Collision phase 1: boxes 4 and 5 of every candidate against the body box of every candidate
// of the other side, pending contacts settled by level, then committed to the fighters.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b20f2);  // the phase
TAVUN_DECLARE(fn_8c0b2050);  // r4 P, r5 Q = P's other record, r6 Q's other: 0 commits P

}  // namespace orvex::gen
