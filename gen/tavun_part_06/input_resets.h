#pragma once

// Input record resets: the full reset of the live records, the reset of one record by mode and
// the clear of the extended commands' mark table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07a1e4);  // full reset of live records 0-7
TAVUN_DECLARE(fn_8c07a210);  // reset live record r4 by mode r5
TAVUN_DECLARE(fn_8c07cbd8);  // clear command_marks

}  // namespace orvex::gen
