#pragma once

// Window A of the debug menu: one check box per debug switch row, in columns of 20, each tied
// to bits of the debug flag words. Its pattern methods are in debug_window_methods.h.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05cca4);  // window_create: r4 = block, r5 = owner; r0 = this
// window_build, run only by fn_8c05cca4; its resume points lie in fn_8c05cca4's row.
TAVUN_DECLARE(dbgmenu_build_ui);
TAVUN_DECLARE(fn_8c05ccd4);  // window_teardown
TAVUN_DECLARE(fn_8c05ce30);  // window_on_entry: open or close, then the switch update
TAVUN_DECLARE(fn_8c05cf3c);  // draw_switch_state: r5 = state; r0 = 0
TAVUN_DECLARE(fn_8c05cf80);  // window_draw

// Fills the label word of every switch row (63 stores); the start-up runs it once.
void dbgmenu_init_labels(sh4::Ctx& ctx, Memory& mem);

}  // namespace orvex::gen
