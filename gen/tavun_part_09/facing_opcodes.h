#pragma once

// Action-script opcodes that change the actor's facing byte (ActorRecord +0x8c).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09d7fc);  // 0xA091: set (2) or clear (1) bits 3 and 2
TAVUN_DECLARE(fn_8c09db36);  // 0xA098: bits 0 and 1 from the fighter's facing byte
TAVUN_DECLARE(fn_8c09de68);  // 0xA09B: set bit 5
TAVUN_DECLARE(fn_8c09deaa);  // 0xA09C: set bit 4

}  // namespace orvex::gen
