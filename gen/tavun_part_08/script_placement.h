#pragma once

// Action-script opcodes that place the actor at its spawn offset plus two scaled operands from
// a reference actor, mirrored by the reference's facing: 0xA00E (owner), 0xA00F (opponent).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c098530);  // 0xA00E: placed relative to the owner
TAVUN_DECLARE(fn_8c098664);  // 0xA00F: placed relative to the opponent's active fighter

}  // namespace orvex::gen
