#pragma once

// Effects: one task whose data block is the effect's ActorRecord. The allocation beside an owner
// and the deletion of an effect's task with its record.

#include "gen/guest.h"

namespace orvex::gen {

// r4 user word, r5 kind bits, r6 callback, r7 x offset, stacked y offset and owner: r0 = the task
// or 0.
TAVUN_DECLARE(fn_8c0b16d4);
TAVUN_DECLARE(fn_8c0b1788);  // r4 the effect's task

}  // namespace orvex::gen
