#pragma once

// The a029 dispatcher and the deferred request queue of an actor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c5fcc);  // r4 actor: the queue reset below; r0 = 0x5a4
TAVUN_DECLARE(fn_8c0c5fe0);  // r4 actor: empty the deferred queue
TAVUN_DECLARE(fn_8c0c6200);  // r4 request, r5 target task, r6 / r7 operands: queue it (3 at most)
TAVUN_DECLARE(fn_8c0c6338);  // r4 request, [r15] target task, operand slots above: r0 = task or 0

}  // namespace orvex::gen
