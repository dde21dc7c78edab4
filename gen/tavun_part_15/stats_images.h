#pragma once

// The statistics records' shared helpers: the entry seal and the entry check of a statistics
// block, and the time stamp that turns the clock's date into the date word of the entries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fdd44);  // seal: r4 block; each entry in use gets its CRC; r0 = 0
TAVUN_DECLARE(fn_8c0fde02);  // check: r4 block; r0 = 0 all entries in use sealed, else 1
TAVUN_DECLARE(fn_8c0fdee2);  // time stamp: r4 calendar record; r0 = day << 24 | month << 16 | year

}  // namespace orvex::gen
