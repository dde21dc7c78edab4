#pragma once

// Palettes: the palette RAM format, upload and read-back of entries, the "PVPL" palette file,
// and the palette selector of the current material, of a header, a set entry or a source id.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c012530);  // palette format r4; r0 = 0
TAVUN_DECLARE(fn_8c0125a2);  // upload r5 entries from r6 to entry r4 on
TAVUN_DECLARE(fn_8c012602);  // read back r5 entries from entry r4 on into r6
TAVUN_DECLARE(fn_8c012662);  // palette file r4 into record r5; r0 = 1 or -1
TAVUN_DECLARE(fn_8c012460);  // current material's palette selector r4
TAVUN_DECLARE(fn_8c01247a);  // header r4 takes palette key r5
TAVUN_DECLARE(fn_8c0124c2);  // the same for set entry r4 of the current material's set
TAVUN_DECLARE(fn_8c0124e0);  // the same for source id r4; r0 = -1 when not loaded

}  // namespace orvex::gen
