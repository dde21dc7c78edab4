#pragma once

// The game's value lists for the board option record's two choices.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f99e0);  // major_choice list from the stack list; r0 < 0 when refused
TAVUN_DECLARE(fn_8c0f9b86);  // minor_choice row r4 from the stack list; r0 < 0 when refused

}  // namespace orvex::gen
