#pragma once

// Exception and interrupt entry: the set-up that copies the vector code to VBR and fills the
// handler table, and the two context routines (current stack, exception stack).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c039780);  // set-up
TAVUN_DECLARE(fn_8c039962);  // image copy of the exception entry body
TAVUN_DECLARE(fn_8c03999c);  // image copy of the hooked interrupt entry
TAVUN_DECLARE(fn_8c0399ec);  // image copy of the return from exception
TAVUN_DECLARE(fn_8c0399f0);  // image copy of the hooked return
TAVUN_DECLARE(fn_8c039a1c);  // current-stack context routine
TAVUN_DECLARE(fn_8c039b54);  // exception-stack context routine

}  // namespace orvex::gen
