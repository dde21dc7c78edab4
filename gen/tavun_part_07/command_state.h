#pragma once

// Command-input record state and the blocked test of one record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07d750);  // record state word: r4 actor
TAVUN_DECLARE(fn_8c07d7cc);  // blocked test: r4 actor, r5 record index; 1 blocked

}  // namespace orvex::gen
