#pragma once

// Stream buffers: whether the next block fits into a part's buffer, the load of a block into it
// with its completion, and the part's playing position.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058d5c);  // room check: r4 slot, r5 part, r6 bytes, r7 flag word
TAVUN_DECLARE(fn_8c059104);  // load: r4 slot, r5 part, r6 SoundMemoryBlock
TAVUN_DECLARE(fn_8c0592c6);  // load completion: r4 StreamLoadRecord
TAVUN_DECLARE(fn_8c059318);  // play position: r4 slot, r5 part, r6 output word

}  // namespace orvex::gen
