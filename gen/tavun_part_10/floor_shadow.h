#pragma once

// A fighter's floor shadow: its opacity by height, and the shadow object's frame step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b7a9c);  // r4 height (i16): opacity, never negative
TAVUN_DECLARE(fn_8c0b7af0);  // r4 shadow object task: rebuilt from its fighter on the floor

}  // namespace orvex::gen
