#pragma once

// The scene resets: the short form (tasks, sounds, loads, a black frame) and the long form,
// which also empties the texture-set, upload and palette tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0db304);  // short scene reset
TAVUN_DECLARE(fn_8c0db380);  // long scene reset

}  // namespace orvex::gen
