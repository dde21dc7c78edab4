#pragma once

// Object-script operations through which a stage object reacts to the fighters, the screen
// shake and stage elements, and starts a stage element at its place.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08cbaa);  // on a first pass, element (n, 1) started at the object
TAVUN_DECLARE(fn_8c08cc48);  // signal by the number of fighters inside a box
TAVUN_DECLARE(fn_8c08cd94);  // signal when a fighter crosses a vertical line
TAVUN_DECLARE(fn_8c08ce4c);  // signal while a screen shake of a kind is under way
TAVUN_DECLARE(fn_8c08ceb0);  // signal when element (n, 1) has finished

}  // namespace orvex::gen
