#pragma once

// The camera's step toward the midpoint of the two active fighters.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dbcb4);  // step toward the two active fighters' midpoint, -32 to 32

}  // namespace orvex::gen
