#pragma once

// The table of actors that take part in the next collision pass: emptied at start-up, filled by
// the actors' per-frame steps.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b17b0);  // clears the 64 entries and the count
TAVUN_DECLARE(fn_8c0b1804);  // r4 ActorRecord: appended (r0 0) or refused (r0 -1)

}  // namespace orvex::gen
