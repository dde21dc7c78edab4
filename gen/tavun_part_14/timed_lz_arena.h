#pragma once

// The time-sliced LZ decoder, arena instance: one native body for its three rows.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ee75c);  // r4 block, r5 buffer or 0, r6 budget, r7 arena, stack: done byte
TAVUN_DECLARE(fn_8c0ee7e4);  // the group loop (entered by jumps only)
TAVUN_DECLARE(fn_8c0ef9a8);  // the jump back to the group loop

}  // namespace orvex::gen
