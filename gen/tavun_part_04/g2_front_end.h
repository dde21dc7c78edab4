#pragma once

// The G2 transfer driver's front end: the end-of-transfer handler, the busy query, suspending
// and resuming every channel, the two G2 FIFO waits and the driver shutdown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04f618);  // wait until SB_G2FIFO bit 0 reads 0; r0 = 0
TAVUN_DECLARE(fn_8c04f654);  // end of a transfer on channel record r4
TAVUN_DECLARE(fn_8c04f6e0);  // @r5 = ST bit 0 of channel @r4; r0 = 0
TAVUN_DECLARE(fn_8c04f730);  // resume all channels; r0 = 0
TAVUN_DECLARE(fn_8c04f774);  // suspend all channels; r0 = 0
TAVUN_DECLARE(fn_8c04f7b8);  // wait until SB_G2FIFO bit 4 reads 0; r0 = 0
TAVUN_DECLARE(fn_8c04f7f4);  // driver shutdown; r0 = 0

}  // namespace orvex::gen
