#pragma once

// The Maple mouse driver: buttons with edges, axes and function bytes of four ports.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03dfb8);  // start
TAVUN_DECLARE(fn_8c03e03e);  // stop
TAVUN_DECLARE(fn_8c03e0c4);  // button look-up: r4 = port, r5 = wanted byte
TAVUN_DECLARE(fn_8c03e134);  // axis look-up
TAVUN_DECLARE(fn_8c03e168);  // function look-up
TAVUN_DECLARE(fn_8c03e198);  // set update callback: r4 = routine, r5 = entry
TAVUN_DECLARE(fn_8c03e1a4);  // update a button record: r5 = peripheral record, r7 = B, @r15 = A
TAVUN_DECLARE(fn_8c03e202);  // clear a button record: r4 = B
TAVUN_DECLARE(fn_8c03e21a);  // fill an axis record: r4 = A, r5 = reply frame
TAVUN_DECLARE(fn_8c03e240);  // clear an axis record: r4 = A
TAVUN_DECLARE(fn_8c03e25a);  // fill a function record: r4 = F, r5 = definition word
TAVUN_DECLARE(fn_8c03e26e);  // clear a function record: r4 = F
TAVUN_DECLARE(fn_8c03e2a4);  // per-frame step
TAVUN_DECLARE(fn_8c03e340);  // reply handler

}  // namespace orvex::gen
