#pragma once

// Input history readers: the frame-log and change-log readers and the last-direction scan.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07a920);  // frame log: r4 channel, r5 selector, r6 distance
TAVUN_DECLARE(fn_8c07a5ba);  // change log: r4 channel, r5 selector, r6 distance
TAVUN_DECLARE(fn_8c07a834);  // low byte of the newest change-log state with a direction

}  // namespace orvex::gen
