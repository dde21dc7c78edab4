#pragma once

// Object-script operations: script variables of the object or its parent raised, lowered or set
// by a random amount.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08c914);  // own variable += random amount
TAVUN_DECLARE(fn_8c08c994);  // own variable -= random amount
TAVUN_DECLARE(fn_8c08ca14);  // parent's variable := random amount
TAVUN_DECLARE(fn_8c08ca94);  // parent's variable += random amount
TAVUN_DECLARE(fn_8c08cb1e);  // parent's variable -= random amount

}  // namespace orvex::gen
