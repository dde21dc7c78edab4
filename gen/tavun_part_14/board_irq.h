#pragma once

// The board I/O interrupt (start-up, handler, shutdown, fault timers) and the board hooks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f6084);  // interrupt start-up
TAVUN_DECLARE(fn_8c0f5d20);  // interrupt handler, one run
TAVUN_DECLARE(fn_8c0f6160);  // interrupt shutdown
TAVUN_DECLARE(fn_8c0f5e38);  // play-time and record step
TAVUN_DECLARE(fn_8c0f5e94);  // fault reset timer
TAVUN_DECLARE(fn_8c0f4eec);  // coin step on again when no fault
TAVUN_DECLARE(fn_8c0f4fa0);  // fault clearing timer

TAVUN_DECLARE(fn_8c0f5db4);  // board_irq_hook = r4
TAVUN_DECLARE(fn_8c0f5dc4);  // input callback: the vblank input hook with r4-r7
TAVUN_DECLARE(fn_8c0f65fc);  // view values fr4, fr5
TAVUN_DECLARE(fn_8c0f695c);  // frame-end wait

}  // namespace orvex::gen
