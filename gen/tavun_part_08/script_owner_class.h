#pragma once

// Action-script opcode 0xA06C: the owner's signal by the class of its current action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09bea0);  // 0xA06C: signal the owner with w0/w1/w2 when mask w3 is satisfied

}  // namespace orvex::gen
