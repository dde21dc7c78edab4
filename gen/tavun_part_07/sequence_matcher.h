#pragma once

// The input sequence matcher over a channel's change log, the command key of a state word and
// the sub-sequence chosen by a direction.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07e536);  // r4 channel, r5 sequence, r6 start offset, r7 nested: entries used
TAVUN_DECLARE(fn_8c07e806);  // r4 command key, r5 alternative: the sub-sequence's address
TAVUN_DECLARE(fn_8c07f4dc);  // r4 state word: its command key

}  // namespace orvex::gen
