#pragma once

// Scene steps run as task callbacks: the switch to scene 2 with its hand-over to the saved
// callback, and a chain that parks its task on an empty step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a5ec8);  // r4 task: scene 2, tasks and sounds cleared; next fn_8c0a5f18
TAVUN_DECLARE(fn_8c0a5f18);  // r4 task: dispatch flags cleared; next fn_8c0a5f44
TAVUN_DECLARE(fn_8c0a5f44);  // r4 task: gate opened, tasks and sounds cleared; saved callback next
TAVUN_DECLARE(fn_8c0a5f80);  // r4 task: next fn_8c0a5f98
TAVUN_DECLARE(fn_8c0a5f98);  // r4 task: dispatch flags cleared; next fn_8c0a5fc8
TAVUN_DECLARE(fn_8c0a5fc8);  // the empty step

}  // namespace orvex::gen
