#pragma once

// The computer opponent's level 0-15 and the situation values it is summed from.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e4e98);  // r4 fighter: r0 = level 0-15, 0 without opponent or tables
TAVUN_DECLARE(fn_8c0e50c8);  // r4 fighter: r0 = health quarter 0-3
TAVUN_DECLARE(fn_8c0e5128);  // r4 fighter: r0 = 1 ahead on health, 2 level or behind
TAVUN_DECLARE(fn_8c0e5198);  // r0 = round clock band 0-4

}  // namespace orvex::gen
