#pragma once

// Action-script opcodes that hand the actor to its opponent's side (0xA04F) and test a box
// around the actor against a box of another actor's body box (0xA050 against the owner, 0xA051
// against the opponent's active fighter).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09a9b8);  // 0xA04F: move to the opponent's side
TAVUN_DECLARE(fn_8c09aa3c);  // 0xA050: box contact with the owner's body box
TAVUN_DECLARE(fn_8c09ae84);  // 0xA051: box contact with the opponent fighter's body box sizes

}  // namespace orvex::gen
