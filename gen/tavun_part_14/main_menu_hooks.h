#pragma once

// The game's switches of the board main menu's rows, its hook row and the slot layout options.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f9954);  // handler: runs main_menu_hook
TAVUN_DECLARE(fn_8c0f9986);  // main menu enable word r4 = r5
TAVUN_DECLARE(fn_8c0f99a0);  // main_menu_hook = r4, row 5 on
TAVUN_DECLARE(fn_8c0f99bc);  // main menu row 1 on
TAVUN_DECLARE(fn_8c0f99d0);  // main menu row 1 off
TAVUN_DECLARE(fn_8c0f9dac);  // slot_layout_mask from the stack list; r0 = 0 or -2

}  // namespace orvex::gen
