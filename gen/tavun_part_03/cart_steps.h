#pragma once

// The step routines of the cart I/O request kinds: open by name, buffered read, direct read.
// Each takes r4 = the head request and answers 1 when it is finished, 0 to be called again.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03f406);  // kind 1: open by name
TAVUN_DECLARE(fn_8c03f664);  // kind 2: buffered read
TAVUN_DECLARE(fn_8c03f92a);  // kind 4: direct read

}  // namespace orvex::gen
