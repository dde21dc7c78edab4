#pragma once

// The debug set-up screen: a row cursor and seven row values edited with debug input; confirm
// writes a match set-up into the game state.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d3104);  // set-up task handler: r4 its TaskRecord (the 33-byte record)

}  // namespace orvex::gen
