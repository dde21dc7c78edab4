#pragma once

// The sound library's critical sections (two identical pairs), its stream and voice message
// hooks and routines, and the small routines beside them.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04e6d0);  // enter: @r4 = SR.IMASK, then IMASK 15
TAVUN_DECLARE(fn_8c04e6e8);  // leave: IMASK = @r4 & 15
TAVUN_DECLARE(fn_8c04e700);  // stream hook r4 with argument r5 (r4 = 0: both cleared)
TAVUN_DECLARE(fn_8c04e718);  // stream message: format @r15, arguments above
TAVUN_DECLARE(fn_8c04e9b8);  // returns at once
TAVUN_DECLARE(fn_8c04e9bc);  // returns at once
TAVUN_DECLARE(fn_8c04e9c0);  // second copy of fn_8c04e6d0
TAVUN_DECLARE(fn_8c04e9d8);  // second copy of fn_8c04e6e8
TAVUN_DECLARE(fn_8c04e9f0);  // voice hook r4 with argument r5, voice buffer cleared
TAVUN_DECLARE(fn_8c04ea0e);  // voice message: format @r15, arguments above
TAVUN_DECLARE(fn_8c04ea64);  // r0 = the image's word at 0x8c1220b8
TAVUN_DECLARE(fn_8c04ea6a);  // loops for ever
TAVUN_DECLARE(fn_8c04ea6e);  // r0 = 0xac000000

}  // namespace orvex::gen
