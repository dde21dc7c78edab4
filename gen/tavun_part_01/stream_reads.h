#pragma once

// Stream object reads: starts, abort, polls, seek, free and queries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01f6cc);  // free the object r4 (0 allowed)
TAVUN_DECLARE(fn_8c01f734);  // free every object in use
TAVUN_DECLARE(fn_8c01f764);  // read start: r4 object, r5 sectors, r6 buffer object
TAVUN_DECLARE(fn_8c01f7f8);  // start a read into the caller's buffer object r6
TAVUN_DECLARE(fn_8c01f892);  // start a read into the buffer r6
TAVUN_DECLARE(fn_8c01f97e);  // abort: r0 = position, -1 or -3
TAVUN_DECLARE(fn_8c01fa14);  // poll one object
TAVUN_DECLARE(fn_8c01fa98);  // poll every object in use
TAVUN_DECLARE(fn_8c01fac8);  // seek: r5 offset, r6 origin; r0 = position or -3
TAVUN_DECLARE(fn_8c01fb5c);  // r0 = position
TAVUN_DECLARE(fn_8c01fb9c);  // r0 = size in sectors
TAVUN_DECLARE(fn_8c01fbb8);  // r0 = size in bytes
TAVUN_DECLARE(fn_8c01fbd4);  // r0 = sectors of the transfer, its start into the word r5
TAVUN_DECLARE(fn_8c01fc04);  // r0 = sectors transferred
TAVUN_DECLARE(fn_8c01fc20);  // r0 = state

}  // namespace orvex::gen
