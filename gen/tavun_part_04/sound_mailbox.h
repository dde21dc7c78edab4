#pragma once

// The sound request mailbox: moving a ring slot into the packet buffer, sending the buffer into
// sound RAM, and confirming its arrival to the sound CPU's driver.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05567c);  // send the packet buffer (r0 = 0 or the failing call's code)
TAVUN_DECLARE(fn_8c0556f0);  // confirm: mailbox flag 1, buffer emptied, busy cleared
TAVUN_DECLARE(fn_8c055784);  // packet transfer (r4 = pending ring slot; r0 = 0 or 0x0a000001)

}  // namespace orvex::gen
