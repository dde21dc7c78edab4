#pragma once

// Sound driver control: the ARM7 reset hold and release, the copy of the driver's information
// block, the status reader and the orderly stop.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c031d6c);  // hold the ARM7 in reset
TAVUN_DECLARE(fn_8c031ddc);  // release the ARM7
TAVUN_DECLARE(fn_8c0333a0);  // stop the driver
TAVUN_DECLARE(fn_8c033538);  // status word into *r4
TAVUN_DECLARE(fn_8c0335ac);  // copy the driver information

}  // namespace orvex::gen
