#pragma once

// The texture memory pool: release of blocks with merging, statistics, the allocation front
// ends, page slots and the reserve.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c041a60);  // free by start offset: 0, or 7 when no used block starts there
TAVUN_DECLARE(fn_8c041a84);  // pool look-up: r4 = start, r5 = halfword for the pool
TAVUN_DECLARE(fn_8c041abc);  // release with merging: r4 = pool, r5 = block
TAVUN_DECLARE(fn_8c0423c0);  // statistics: r4 = total free word, r5 = largest free word
TAVUN_DECLARE(fn_8c041c00);  // drop the reserved area
TAVUN_DECLARE(fn_8c040960);  // block: r4 = flags, r5 = bytes, r6 = owner word
TAVUN_DECLARE(fn_8c040a40);  // reserve: r4 = bytes, r5 = word for the start
TAVUN_DECLARE(fn_8c040aa0);  // slot: r4 = flags, r5 = class 1-8, r6 = owner word
TAVUN_DECLARE(fn_8c040b04);  // slot with a class record: r4 = allocator, r5 = owner, 5 stack words
TAVUN_DECLARE(fn_8c040caa);  // take a page record
TAVUN_DECLARE(fn_8c040cec);  // push: r4 = head word, r5 = node

}  // namespace orvex::gen
