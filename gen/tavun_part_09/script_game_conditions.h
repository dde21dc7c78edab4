#pragma once

// Action-script opcodes 0xA06D to 0xA076: the input flag of the acting actor's side, an action
// flag test, and signals on health, team health, the round clock and the position against the
// left and bottom limits.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09c0d4);  // 0xA06D: set bit 4 of the side's input flag word
TAVUN_DECLARE(fn_8c09c10c);  // 0xA06E: clear it
TAVUN_DECLARE(fn_8c09c144);  // 0xA06F: signal when action_flags_498 bit 0 is set
TAVUN_DECLARE(fn_8c09c190);  // 0xA070: compare the opponent's health
TAVUN_DECLARE(fn_8c09c254);  // 0xA071: compare the own team's health total
TAVUN_DECLARE(fn_8c09c2f8);  // 0xA072: compare the opponent team's health total
TAVUN_DECLARE(fn_8c09c3ac);  // 0xA073: compare the own fighting order's health
TAVUN_DECLARE(fn_8c09c524);  // 0xA074: compare the opponent's fighting order's health
TAVUN_DECLARE(fn_8c09c6b8);  // 0xA075: compare the round clock
TAVUN_DECLARE(fn_8c09c734);  // 0xA076: compare the position with the left and bottom limits

}  // namespace orvex::gen
