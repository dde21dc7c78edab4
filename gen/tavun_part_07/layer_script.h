#pragma once

// A stage object's layer: its script's selection, command timing and the command interpreter,
// and the small record routines that request, clear and reset it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c089d68);  // clear the command state of LayerScriptState r4
TAVUN_DECLARE(fn_8c089da8);  // clear the layer r4
TAVUN_DECLARE(fn_8c089dd4);  // request layer script r4 on LayerScriptState r5
TAVUN_DECLARE(fn_8c089dfa);  // layer update of StageObjectRecord r4: r0 = 0
TAVUN_DECLARE(fn_8c089e30);  // select the requested script of r4: r0 = 1, or -1 past the table
TAVUN_DECLARE(fn_8c089ebe);  // command timing of StageObjectRecord r4: r0 = 0
TAVUN_DECLARE(fn_8c08a000);  // run one command of StageObjectRecord r4: r0 = 0

}  // namespace orvex::gen
