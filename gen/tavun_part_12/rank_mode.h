#pragma once

// The rank-mode line of one-player fights and its advance after a fight.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cc1ec);  // draws the rank-mode line in one-player games
TAVUN_DECLARE(fn_8c0cd7b0);  // advances rank_mode when no active player is the second control kind

}  // namespace orvex::gen
