#pragma once

// What every operator screen shares: text lists, the cursor marker with the menu event, and the
// date line.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f8e74);  // text list r4, count r5; board class read per item
TAVUN_DECLARE(fn_8c0f9398);  // text list r4, count r5; board class read once
TAVUN_DECLARE(fn_8c0f9424);  // cursor marker at cell (r4, r5); r0 = menu event
TAVUN_DECLARE(fn_8c0f9544);  // date and time on text row r4

}  // namespace orvex::gen
