#pragma once

// Day and month roll-over of the statistics records: the per-tick step, its date check, the
// stamping of the current entries, the full writes of both records and the ready flag.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c10072c);  // roll-over step
TAVUN_DECLARE(fn_8c1004f8);  // date check: r5 block, r6 new-month word, r7 new-day word
TAVUN_DECLARE(fn_8c0ffc84);  // stamp the current daily entry: r4 daily entries
TAVUN_DECLARE(fn_8c0ffcdc);  // stamp the current monthly entry: r4 monthly entries
TAVUN_DECLARE(fn_8c1005e4);  // write the play-time block to its next image: r4 block; r0 status
TAVUN_DECLARE(fn_8c100656);  // write the statistics block to its next image: r4 block
TAVUN_DECLARE(fn_8c1006e2);  // ready flag on
TAVUN_DECLARE(fn_8c1006f4);  // ready flag off
TAVUN_DECLARE(fn_8c100d30);  // empty

}  // namespace orvex::gen
