#pragma once

// The winner of a decided fight round.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cc254);  // r0 0 the first player wins, 1 the second, 2 a draw

}  // namespace orvex::gen
