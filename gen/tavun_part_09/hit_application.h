#pragma once

// The hit application: the amounts of one hit added to the receiver, the gauge gains, the
// hit class, the attacker side's accumulator and its hit log.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a55a4);  // r4 receiver, r5 mode (low byte): 0, 1 or 2

}  // namespace orvex::gen
