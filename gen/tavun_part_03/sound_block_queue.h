#pragma once

// The sound memory-block table and the transfer queue: their set-ups, the queue's put, take and
// fill, the block field setters and the call of a block's completion callback.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04b7e0);  // call the block r4's completion callback
TAVUN_DECLARE(fn_8c04b828);  // block table set-up (r4 table, r5 count, r6 log, r7 log count)
TAVUN_DECLARE(fn_8c04b980);  // queue fill into the word at r4
TAVUN_DECLARE(fn_8c04b9c0);  // queue set-up (r4 queue, r5 capacity)
TAVUN_DECLARE(fn_8c04bab0);  // queue take (r4 receives the block, r5 the offset)
TAVUN_DECLARE(fn_8c04bb98);  // queue put (r4 block, r5 sound-RAM offset)
TAVUN_DECLARE(fn_8c04bc70);  // block r4: transfer source = r5
TAVUN_DECLARE(fn_8c04bc98);  // block r4: transfer byte count = r5
TAVUN_DECLARE(fn_8c04bcc0);  // block r4: second callback = r5, its argument = r6
TAVUN_DECLARE(fn_8c04bcf0);  // block r4: second source = r5
TAVUN_DECLARE(fn_8c04bd18);  // block r4: second byte count = r5

}  // namespace orvex::gen
