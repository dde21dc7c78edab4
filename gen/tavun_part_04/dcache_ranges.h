#pragma once

// Data-cache range routines: an operand-cache block operation on every 32-byte line of a range,
// by a line loop or, for large ranges, by a walk of the whole operand cache with interrupts
// masked. Three families; only each entry routine is called, the other rows are reached by jumps
// and return to the entry routine's caller.

#include "gen/guest.h"

namespace orvex::gen {

// Family 1 (ranges above 0x2ffff walk the cache).
TAVUN_DECLARE(fn_8c04eb9a);  // entry: r4 = start, r5 = byte count
TAVUN_DECLARE(fn_8c04ec02);  // large path: mask saved and raised
TAVUN_DECLARE(fn_8c04ec30);  // cache walk (entered uncached)
TAVUN_DECLARE(fn_8c04ed5e);  // second half of the walk, index mode 0
TAVUN_DECLARE(fn_8c04edd8);  // epilogue restoring the mask
TAVUN_DECLARE(fn_8c04edec);  // plain epilogue
// Family 2 (above 0xffff).
TAVUN_DECLARE(fn_8c04edf6);
TAVUN_DECLARE(fn_8c04ee52);
TAVUN_DECLARE(fn_8c04ee80);
TAVUN_DECLARE(fn_8c04efae);
TAVUN_DECLARE(fn_8c04f028);
TAVUN_DECLARE(fn_8c04f03c);
// Family 3 (above 0xffff).
TAVUN_DECLARE(fn_8c04f046);
TAVUN_DECLARE(fn_8c04f0a2);
TAVUN_DECLARE(fn_8c04f0d0);
TAVUN_DECLARE(fn_8c04f1fe);
TAVUN_DECLARE(fn_8c04f278);
TAVUN_DECLARE(fn_8c04f28c);

}  // namespace orvex::gen
