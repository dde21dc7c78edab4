#pragma once

// Staged loading of the fight scene's shared pictures and display elements, its release, and
// the preload scene that runs the loading on its own.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a5fd4);  // preload scene entry step: r4 = the running task
TAVUN_DECLARE(fn_8c0a6064);  // preload scene wait step: r4 = the running task
TAVUN_DECLARE(fn_8c0a6090);  // preload scene exit step: r4 = the running task
TAVUN_DECLARE(fn_8c0a60bc);  // preload task routine: r4 = the task
TAVUN_DECLARE(fn_8c0a611c);  // one stage of the loading: r0 = 1 once done, else 0
TAVUN_DECLARE(fn_8c0a6326);  // releases the blocks, textures and element groups

}  // namespace orvex::gen
