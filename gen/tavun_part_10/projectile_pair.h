#pragma once

// A projectile is one ActorRecord run by two tasks: the first owns the record, the second shares
// it. The creation of the pair, the two ends and the first task's callback.

#include "gen/guest.h"

namespace orvex::gen {

// r4 user word, r5 kind bits, r6/r7 first/second-task callbacks, stacked x offset, y offset and
// owner: r0 = the second task, or 0.
TAVUN_DECLARE(fn_8c0b13fc);
TAVUN_DECLARE(fn_8c0b162c);  // end of the second task r4: marks the record, keeps it allocated
TAVUN_DECLARE(fn_8c0b15dc);  // end of the first task r4: frees its slot and the record
TAVUN_DECLARE(fn_8c0b0c98);  // first-task callback r4: contact results, then the end once marked

}  // namespace orvex::gen
