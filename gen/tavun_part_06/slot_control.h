#pragma once

// Slot-control routines: the handler of each team slot's slot-control task, run once a frame.
// Each drives the slot's fighter: the per-frame fighter control, an action chosen and started
// through the fighter action switch, team-state requests in signal_f6, then the status-bit
// step. The team task installs the routine of each new team state; r4 is the slot-control
// TaskRecord, no result.

#include "gen/guest.h"

namespace orvex::gen {

// Driven by the action-candidate selectors.
TAVUN_DECLARE(fn_8c075a2c);  // given at creation: identity switch, fighter x, held action
TAVUN_DECLARE(fn_8c075b82);  // leave and call-in decisions
TAVUN_DECLARE(fn_8c076004);
TAVUN_DECLARE(fn_8c076154);
TAVUN_DECLARE(fn_8c0761c0);
TAVUN_DECLARE(fn_8c076304);
TAVUN_DECLARE(fn_8c07636c);
TAVUN_DECLARE(fn_8c076450);
TAVUN_DECLARE(fn_8c0764b8);  // r4 F: out-of-view check (team state 5, action 0x57 past the margin)

// Driven by the object step, the script step and the pending signal.
TAVUN_DECLARE(fn_8c075dc8);
TAVUN_DECLARE(fn_8c075f0c);
TAVUN_DECLARE(fn_8c07655c);  // with the off-screen hold and the identity switch
TAVUN_DECLARE(fn_8c076728);  // the off-screen hold with the facing bits, pending signal only

}  // namespace orvex::gen
