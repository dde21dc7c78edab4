#pragma once

// The operator menus' event reader and its two button masks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f97b4);  // r0 = menu event: 0 nothing, 1 step, 2 select
TAVUN_DECLARE(fn_8c0f991c);  // step mask = r4
TAVUN_DECLARE(fn_8c0f992c);  // select mask = r4
TAVUN_DECLARE(fn_8c0f9944);  // both masks = 0

}  // namespace orvex::gen
