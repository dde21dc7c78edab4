#pragma once

// Decoding of a unit's reply frame: the header into the device record, the connected test of a
// port's main unit, and a device-information reply into the unit's port record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c051688);  // connected test: r4 device record of a main unit; r0 = 0
TAVUN_DECLARE(fn_8c0516ee);  // header: r4 device record, r5 reply frame; r0 = 0
TAVUN_DECLARE(fn_8c051aa8);  // device information: r4 port record, r6 reply frame; r0 = 0

}  // namespace orvex::gen
