#pragma once

// The fight music: chosen from one player's team, loaded at the round start or on the final.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cbea0);  // r4 0 at the round start, else on the strip's arrival

}  // namespace orvex::gen
