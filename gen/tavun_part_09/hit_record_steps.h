#pragma once

// The per-frame task routines over the hit record table (TaskList 36).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ab180);  // hit record step: hide, place and follow, categories, facing pass
TAVUN_DECLARE(fn_8c0ab8cc);  // settle step: pushes, kept records, attached actors, flash

}  // namespace orvex::gen
