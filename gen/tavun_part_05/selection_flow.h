#pragma once

// The character-selection scene as the scene task sees it: new-game set-up, the optional
// interlude, the selection entry, the per-frame slot hop and the end step. r4 = the scene task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0668b8);  // player resets; next fn_8c0668e4
TAVUN_DECLARE(fn_8c0668e4);  // new-game set-up; next fn_8c066974
TAVUN_DECLARE(fn_8c066974);  // next fn_8c066992
TAVUN_DECLARE(fn_8c066992);  // long reset; next fn_8c081be8 (gate bit 6) or fn_8c0669ee
TAVUN_DECLARE(fn_8c0669ee);  // selection entry: loader task created; next fn_8c066ab8
TAVUN_DECLARE(fn_8c066ab8);  // per frame until sel_done; next fn_8c066bcc
TAVUN_DECLARE(fn_8c066bcc);  // end: release, back to the saved handler

}  // namespace orvex::gen
