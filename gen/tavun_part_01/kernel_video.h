#pragma once

// The video output mode (kept in four kernel words from the AICA mode bits) and the kernel's
// small service wrappers: an empty critical section, registration at base priority 224,
// removals, and the exception nesting depth.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0224f4);  // video output mode set-up
TAVUN_DECLARE(fn_8c0225d4);  // shutdown
TAVUN_DECLARE(fn_8c02260c);  // mode query
TAVUN_DECLARE(fn_8c02264a);  // flag query
TAVUN_DECLARE(fn_8c022670);  // AICA mode bits
TAVUN_DECLARE(fn_8c0226ac);  // AICA mode bits = r4
TAVUN_DECLARE(fn_8c022714);  // port A mode bits
TAVUN_DECLARE(fn_8c0229a0);  // empty critical section
TAVUN_DECLARE(fn_8c0229ca);  // registration with base priority 224
TAVUN_DECLARE(fn_8c022a20);  // second entry of the registry removal
TAVUN_DECLARE(fn_8c022a26);  // removal of every registration
TAVUN_DECLARE(fn_8c022a66);  // exception nesting depth

}  // namespace orvex::gen
