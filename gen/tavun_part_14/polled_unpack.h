#pragma once

// The polled unpack: called once per frame with the same arguments, it decodes whole groups of a
// packed block until a budget counted from the frame's start tick is spent, and hands back the
// output buffer in the call that ends the data. One at a time (its progress is global).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ed4f4);  // r4 block, r5 buffer cell, r6 budget in ticks: r0 buffer or 0
TAVUN_DECLARE(fn_8c0ed580);  // the group loop, in the entry's frame
TAVUN_DECLARE(fn_8c0ee740);  // the loop's back edge: r1 = the loop, jump

}  // namespace orvex::gen
