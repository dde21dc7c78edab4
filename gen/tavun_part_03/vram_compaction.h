#pragma once

// Texture memory compaction: used blocks slid down into the free space below them.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c041dc0);  // compaction of both pools: 0, or 3
TAVUN_DECLARE(fn_8c041e3a);  // move: r4 = destination offset, r5 = source offset, r6 = bytes
TAVUN_DECLARE(fn_8c041f40);  // sort a block list by start: r4 = head word, r5 = tail word
TAVUN_DECLARE(fn_8c042014);  // compaction of one pool: r4/r5 = free list, r6/r7 = used list

}  // namespace orvex::gen
