#pragma once

// Action-script opcodes that act on the actor's fighter, its opponent or its team slot:
// status-bit ends, signals on their state, bits into the fighter's words, team-slot fields.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09d1d4);  // 0xA089: first position, end a 32-bit mask of status bits
TAVUN_DECLARE(fn_8c09d774);  // 0xA090: signal while the fighter's / opponent's state bit 17 is set
TAVUN_DECLARE(fn_8c09d8a2);  // 0xA092: fighter +0x486 |= operand
TAVUN_DECLARE(fn_8c09d8e8);  // 0xA093: fighter +0x488 |= operand
TAVUN_DECLARE(fn_8c09d92c);  // 0xA094: signal while the fighter's +0x484 has a bit of the mask
TAVUN_DECLARE(fn_8c09db8c);  // 0xA099: TeamSlot +0x18, +0x19, +0x1a, +0x1c

}  // namespace orvex::gen
