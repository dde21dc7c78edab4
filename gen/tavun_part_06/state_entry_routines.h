#pragma once

// Entry routines of the table-driven action states that open with the common action-state step:
// run once by the action switches through the guest's table of entry routines. Each narrows
// state_flags_48c to its state, keeps bits 9-10 of state_flags_270, clears the opposing side's
// combo flag and runs the common entry step and the script reset, with a motion set-up,
// countdowns or team clears where its state asks. r4 is the actor's TaskRecord; no result.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06f170);  // countdowns 0 and the team clears
TAVUN_DECLARE(fn_8c06f288);
TAVUN_DECLARE(fn_8c06f320);
TAVUN_DECLARE(fn_8c06f3b8);  // countdown_4fe = 60
TAVUN_DECLARE(fn_8c06f458);
TAVUN_DECLARE(fn_8c06f4e8);  // countdowns 0
TAVUN_DECLARE(fn_8c06f58c);
TAVUN_DECLARE(fn_8c06f61c);  // repeat count cleared
TAVUN_DECLARE(fn_8c06f6b8);  // repeat count cleared
TAVUN_DECLARE(fn_8c06f758);  // repeat count cleared
TAVUN_DECLARE(fn_8c06f7f8);  // motion set-up mode 0
TAVUN_DECLARE(fn_8c06f8b0);  // motion set-up mode 1
TAVUN_DECLARE(fn_8c06f96c);  // motion set-up mode 2

}  // namespace orvex::gen
