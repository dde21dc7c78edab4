#pragma once

// The stream decode table: deferred decode jobs of the sound-file player, posted, requested,
// advanced through the stream block decoders and acknowledged.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c057e74);  // clears the table; r0 = the table
TAVUN_DECLARE(fn_8c057e7e);  // allocation: r0 = entry or 0
TAVUN_DECLARE(fn_8c057ef6);  // parameters (r4 entry, r5 rate, r6 setting)
TAVUN_DECLARE(fn_8c057f0e);  // free (r4 entry or 0)
TAVUN_DECLARE(fn_8c057f26);  // r0 = state
TAVUN_DECLARE(fn_8c057f2a);  // post a one-channel job: r0 = 1 posted, 0 refused
TAVUN_DECLARE(fn_8c057f48);  // post a two-channel job (fifth argument the second destination)
TAVUN_DECLARE(fn_8c057f66);  // request the posted job; r0 as on entry
TAVUN_DECLARE(fn_8c057f78);  // reset: idle, histories cleared; r0 = entry + 40
TAVUN_DECLARE(fn_8c057f8e);  // acknowledge: r0 = state read, 3 becomes 0
TAVUN_DECLARE(fn_8c057f9c);  // r0 = result
TAVUN_DECLARE(fn_8c057fa0);  // sets the decode flag
TAVUN_DECLARE(fn_8c057fc0);  // advance one entry
TAVUN_DECLARE(fn_8c05805a);  // advance every entry in use

}  // namespace orvex::gen
