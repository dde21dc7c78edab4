#pragma once

// The game's stop loop for states it treats as impossible: it never returns in practice.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0950ee);  // stop loop

}  // namespace orvex::gen
