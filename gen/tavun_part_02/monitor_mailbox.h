#pragma once

// Requests to a resident debug monitor through a mailbox in RAM: the set-up that detects and
// announces the guest, the lock, the request core, its twelve wrappers and the file helpers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0307f8);  // set-up: r0 = 1 monitor found, else 0
TAVUN_DECLARE(fn_8c030874);  // formatted text to the monitor console: format, operands stacked
TAVUN_DECLARE(fn_8c0308d2);  // file size: r4 name; 0 when the open fails
TAVUN_DECLARE(fn_8c030920);  // file exists: r4 name; 1 or 0
TAVUN_DECLARE(fn_8c030956);  // open (name, mode)
TAVUN_DECLARE(fn_8c03097a);  // close (handle)
TAVUN_DECLARE(fn_8c03099c);  // request 4 (a, b, c)
TAVUN_DECLARE(fn_8c0309c2);  // write (handle, buffer, length)
TAVUN_DECLARE(fn_8c0309e8);  // seek (handle, offset, origin)
TAVUN_DECLARE(fn_8c030a0e);  // request 256 (a, b)
TAVUN_DECLARE(fn_8c030a32);  // request 512 (a)
TAVUN_DECLARE(fn_8c030a58);  // request 1024 (a)
TAVUN_DECLARE(fn_8c030a7c);  // request 2048 (a)
TAVUN_DECLARE(fn_8c030a9e);  // request 4096 (a, b)
TAVUN_DECLARE(fn_8c030ac6);  // request 8192 (a, b)
TAVUN_DECLARE(fn_8c030aec);  // request 16384 (a)
TAVUN_DECLARE(fn_8c030b0e);  // take the mailbox lock
TAVUN_DECLARE(fn_8c030b28);  // release the mailbox lock
TAVUN_DECLARE(fn_8c030b32);  // request core: r4 code, r5-r7 operands

}  // namespace orvex::gen
