#pragma once

// A stage object's motion step: steps and 16.16 velocities applied to its position.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08ad16);  // r4 the StageObjectRecord, r5 its layer, r6 its direction byte

}  // namespace orvex::gen
