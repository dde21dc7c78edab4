#pragma once

// The coin settings screen: chooses and runs one of the editor pages each frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f9fe8);  // coin settings screen, a menu handler: r0 = the page's result

}  // namespace orvex::gen
