#pragma once

// Counting into the current statistics entries, and saving what changed: the coin, credit and
// play counters, the play-time writer, the statistics save check and saver, and the per-tick
// save sequence with its request switches.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c1013dc);  // coin or credit count: r4 selector (0-3 a chute, else credits)
TAVUN_DECLARE(fn_8c101152);  // play count: r4 chute
TAVUN_DECLARE(fn_8c100de4);  // play-time writer: one tick of play; r0 status of the last write
TAVUN_DECLARE(fn_8c1012dc);  // statistics save check
TAVUN_DECLARE(fn_8c100f38);  // statistics saver: r4 block, r5 image byte; r0 0 or -1
TAVUN_DECLARE(fn_8c1024bc);  // saving on
TAVUN_DECLARE(fn_8c1024c6);  // saving off
TAVUN_DECLARE(fn_8c1024d4);  // save sequence, once per board tick

}  // namespace orvex::gen
