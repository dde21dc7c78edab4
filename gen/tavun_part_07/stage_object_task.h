#pragma once

// A stage object's task: the object-script interpreter, the script look-up and signal, the
// script and motion resets, the child creation and the operations of creation and signals.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08ac88);  // motion reset of StageObjectRecord r4
TAVUN_DECLARE(fn_8c08af10);  // full script reset of r4 (creation)
TAVUN_DECLARE(fn_8c08b00a);  // script switch reset of r4
TAVUN_DECLARE(fn_8c08b0e6);  // r0 = the script of index r4 in the object-script block
TAVUN_DECLARE(fn_8c08b14a);  // signal r5 to object r4: r0 = 1
TAVUN_DECLARE(fn_8c08b190);  // interpreter: one frame of the object of TaskRecord r4
TAVUN_DECLARE(fn_8c08b394);  // child creation: r4 script, r6 depth kind, r7 dx, stack dy, parent
TAVUN_DECLARE(fn_8c08b578);  // operation: signal to itself
TAVUN_DECLARE(fn_8c08b59e);  // operation: start a layer script, auto step on
TAVUN_DECLARE(fn_8c08b5ec);  // operation: create a child on a first pass

}  // namespace orvex::gen
