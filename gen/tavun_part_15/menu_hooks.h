#pragma once

// The game's hooks into the board menus: hook slots, their menu handlers, the hook menu's
// enable words, the coin list mode, and the operator submenu's hook row.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fb55c);  // coin_list_mode = r4 when 0 or 1; r0 = signed low byte
TAVUN_DECLARE(fn_8c0fb590);  // hook menu enable word r4 = r5
TAVUN_DECLARE(fn_8c0fb5a6);  // hook menu entry 1 on
TAVUN_DECLARE(fn_8c0fb5bc);  // hook menu entry 1 off
TAVUN_DECLARE(fn_8c0fb5e0);  // handler: runs menu_hook_b
TAVUN_DECLARE(fn_8c0fb608);  // menu_hook_b = r4, entry 2 on
TAVUN_DECLARE(fn_8c0fb624);  // handler: runs menu_hook_c
TAVUN_DECLARE(fn_8c0fb668);  // clears the five hook slots
TAVUN_DECLARE(fn_8c0fbb48);  // runs clear_hook when set
TAVUN_DECLARE(fn_8c0fbb64);  // clear_hook = r4
TAVUN_DECLARE(fn_8c0f9e7c);  // handler: runs menu_hook_a
TAVUN_DECLARE(fn_8c0f9ea4);  // menu_hook_a = r4

}  // namespace orvex::gen
