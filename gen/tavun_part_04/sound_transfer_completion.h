#pragma once

// The end of every memory-block transfer into sound RAM, the processor's sound-RAM block copies
// and the transfer-mode getter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c055800);  // transfer completion service (r4 = block)
TAVUN_DECLARE(fn_8c0558c8);  // transfer mode into the word at r4
TAVUN_DECLARE(fn_8c055908);  // sound-RAM block read (r4 offset, r5 destination, r6 bytes)
TAVUN_DECLARE(fn_8c05597c);  // sound-RAM block write (r4 source, r5 offset, r6 bytes, r7 callback)

}  // namespace orvex::gen
