#pragma once

// Guest thread slots, thread blocks and the interrupt-mask save/restore pair.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0221bc);  // table set-up
TAVUN_DECLARE(fn_8c02220e);  // alternative exception-stack set-up
TAVUN_DECLARE(fn_8c022240);  // thread creation
TAVUN_DECLARE(fn_8c0222aa);  // main-thread registration
TAVUN_DECLARE(fn_8c022300);  // first free slot
TAVUN_DECLARE(fn_8c02232e);  // thread deletion
TAVUN_DECLARE(fn_8c02236a);  // current slot
TAVUN_DECLARE(fn_8c022376);  // exception stack top
TAVUN_DECLARE(fn_8c022388);  // slot address
TAVUN_DECLARE(fn_8c022396);  // slot count
TAVUN_DECLARE(fn_8c02239c);  // word at a slot
TAVUN_DECLARE(fn_8c0223a4);  // slot block word = r5
TAVUN_DECLARE(fn_8c0223a8);  // slot tag word = r5
TAVUN_DECLARE(fn_8c0223ac);  // block word of slot r4
TAVUN_DECLARE(fn_8c0223e8);  // save SR.IMASK, raise to 15
TAVUN_DECLARE(fn_8c022400);  // restore SR.IMASK
TAVUN_DECLARE(fn_8c022416);  // block placement
TAVUN_DECLARE(fn_8c02242e);  // block initialisation
TAVUN_DECLARE(fn_8c02247e);  // GBR = main block
TAVUN_DECLARE(fn_8c022484);  // main slot
TAVUN_DECLARE(fn_8c02248a);  // kernel initialisation
TAVUN_DECLARE(fn_8c0224b8);  // switch hook
TAVUN_DECLARE(fn_8c0224d4);  // shutdown step

}  // namespace orvex::gen
