#pragma once

// Stream part settings: the part start parameters, the part count, and requests 41 and 43 to
// one part or all parts in use; and the part ramp starts of value words 0, 1 and 6.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05942c);  // part parameters: r4 slot, r5 selector, r6, r7, five stacked
TAVUN_DECLARE(fn_8c059540);  // request 43: r4 slot, r5 selector, r6 value
TAVUN_DECLARE(fn_8c059618);  // request 41: r4 slot, r5 selector, r6, r7 values
TAVUN_DECLARE(fn_8c059710);  // ramp of word 1: r4 slot, r5 selector, r6 target, r7 time
TAVUN_DECLARE(fn_8c05987c);  // ramp of word 6 (16-bit target)
TAVUN_DECLARE(fn_8c0599e8);  // part count: r4 slot, r5 count
TAVUN_DECLARE(fn_8c059a70);  // ramp of word 0

}  // namespace orvex::gen
