#pragma once

// The debug stage viewer's per-frame step, its keyboard display and its teardown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c088010);  // viewer task handler: display, camera, red outline of the view
TAVUN_DECLARE(fn_8c0880b8);  // teardown: tasks, sounds, stream, loader slots, elements, stage
TAVUN_DECLARE(fn_8c0880f8);  // keyboard pages: pan, layer flags, camera vector

}  // namespace orvex::gen
