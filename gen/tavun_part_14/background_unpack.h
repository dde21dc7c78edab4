#pragma once

// The background unpack: a task in the last list that decodes whole groups of a packed block
// each frame until its tick budget (from the frame's start tick) is spent, with a finished bit,
// a cancel byte and a completion routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ebed0);  // mark finished: unpack_status = 1
TAVUN_DECLARE(fn_8c0ebeda);  // r0 = bit 0 of unpack_status
TAVUN_DECLARE(fn_8c0ec168);  // r4 block, r5 budget: start from the heap, r0 buffer or 0
TAVUN_DECLARE(fn_8c0ec244);  // r4 block, r5 budget, r6 arena, r7 on_done: start, r0 buffer or 0
TAVUN_DECLARE(fn_8c0ec31e);  // r4 task: deferred start for unpack_pending_block
TAVUN_DECLARE(fn_8c0ec3b6);  // cancel
TAVUN_DECLARE(fn_8c0ec3dc);  // r4 task: the handler's entry (cancel path, then the group loop)
TAVUN_DECLARE(fn_8c0ec46c);  // the group loop, in the entry's frame
TAVUN_DECLARE(fn_8c0ed4d0);  // the loop's back edge: r1 = the loop, jump
TAVUN_DECLARE(fn_8c0ed4de);  // the empty task handler

}  // namespace orvex::gen
