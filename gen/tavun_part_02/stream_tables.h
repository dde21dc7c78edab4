#pragma once

// Start-up and shutdown of the second sound layer's stream-object tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c035ff0);  // tables into their initial state
TAVUN_DECLARE(fn_8c03603a);  // every object in use freed, then the same state

}  // namespace orvex::gen
