#pragma once

// The scene teardown task that releases what the scene stream module holds when a scene is
// left, and the scene selector byte it publishes its phase in.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d8b84);  // start the teardown task; scene selector byte 1
TAVUN_DECLARE(fn_8c0d9134);  // teardown task (TaskList 250): r4 = its TaskRecord
TAVUN_DECLARE(fn_8c0d93d0);  // scene selector byte = 0
TAVUN_DECLARE(fn_8c0d93da);  // r0 = scene selector byte, sign-extended

}  // namespace orvex::gen
