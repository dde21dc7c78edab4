#pragma once

// The probe of the G2 expansion area at boot, its shutdown, and the device accesses they make
// through the kernel's G2-safe copies.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c052670);  // probe: 0, or -1 when already probed or a read failed
TAVUN_DECLARE(fn_8c05279a);  // shutdown: 0, or -1 when not probed
TAVUN_DECLARE(fn_8c0528f4);  // clear the G2 error status
TAVUN_DECLARE(fn_8c052958);  // 1 when the device at r4 identifies itself
TAVUN_DECLARE(fn_8c0529d2);  // device r4: 0 to +0x14
TAVUN_DECLARE(fn_8c052a28);  // device r4: its command word to +0x18

}  // namespace orvex::gen
