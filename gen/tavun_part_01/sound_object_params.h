#pragma once

// Sound object parameters and queries: state, volume, pans, monitor status and stall action,
// the stream's rate and channels, and forwarders to the voice set, the stream slot and the
// library's message callback.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01ded2);  // r0 = state of the object r4
TAVUN_DECLARE(fn_8c01e158);  // r0 = the stream's sample rate from state 2 on, else 0
TAVUN_DECLARE(fn_8c01e176);  // r0 = the stream's channel count from state 2 on, else 0
TAVUN_DECLARE(fn_8c01e1d0);  // pan r6 of channel r5
TAVUN_DECLARE(fn_8c01e202);  // volume r5
TAVUN_DECLARE(fn_8c01e214);  // r0 = volume
TAVUN_DECLARE(fn_8c01e36e);  // stall action r5
TAVUN_DECLARE(fn_8c01e448);  // r0 = monitor status
TAVUN_DECLARE(fn_8c01e44e);  // clear the monitor status and counters
TAVUN_DECLARE(fn_8c01e56e);  // voice set effect parameter 2
TAVUN_DECLARE(fn_8c01e584);  // voice set effect parameter 0
TAVUN_DECLARE(fn_8c01e58e);  // read effect parameter 0
TAVUN_DECLARE(fn_8c01e598);  // voice set effect parameter 3
TAVUN_DECLARE(fn_8c01e5a2);  // read effect parameter 3
TAVUN_DECLARE(fn_8c01e5ac);  // voice set effect parameter 1
TAVUN_DECLARE(fn_8c01e5b6);  // read effect parameter 1
TAVUN_DECLARE(fn_8c01e5c0);  // library message callback r4, argument r5
TAVUN_DECLARE(fn_8c01e682);  // stream slot channel callback r5, argument r6

}  // namespace orvex::gen
