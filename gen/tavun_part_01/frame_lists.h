#pragma once

// The render framework's frame calls: frame list set-up, pass step, pass close and advance,
// list start, frame end, frame pacing, frame status, the texture-transfer poll and the
// empty-frame-list test.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c026d50);  // r0 = 0 once the last texture transfer left the rings, else 120
TAVUN_DECLARE(fn_8c0274a0);  // status of the frame with sequence r4: 256, 257, 102-105
TAVUN_DECLARE(fn_8c027540);  // frame end (r4 = 1: not shown); r0 = the sequence, or -1
TAVUN_DECLARE(fn_8c0275e0);  // list start of the current pass: r4 = list build record
TAVUN_DECLARE(fn_8c027720);  // frame list set-up: r4 = DisplaySetup; 0 or 0xeeee
TAVUN_DECLARE(fn_8c027940);  // pass step: close, advance and start the next pass; r0 = 0
TAVUN_DECLARE(fn_8c027980);  // pass close and advance: r4 = list build record
TAVUN_DECLARE(fn_8c027b60);  // frame pacing: r4 = DisplaySetup or 0; r0 = 0
TAVUN_DECLARE(fn_8c027c84);  // r0 = 0 when no frame node is in use, else 0xeeee

}  // namespace orvex::gen
