#pragma once

// The unhandled-event routine: dumps the interrupted program's registers through the register
// report, then unwinds the kernel's exception frame and leaves the exception by itself.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04f404);  // r4 = event code; never returns to its caller

}  // namespace orvex::gen
