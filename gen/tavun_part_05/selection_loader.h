#pragma once

// The selection scene's loader task: resets the selection state, unpacks and uploads the screen's
// images, loads its data, registers element group 0 and hands over to the selection routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c066c00);  // task routine, r4 = the task; steps on sel_phase

}  // namespace orvex::gen
