#pragma once

// Readers of the computer opponent's level-indexed parameter tables: weighted picks, the chance
// test, plain table values and the clamped difficulty bytes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e58e0);  // r0 = weighted index 0-7 of the level's action pick row
TAVUN_DECLARE(fn_8c0e5988);  // r0 = weighted index 0-2 of the level's group pick row
TAVUN_DECLARE(fn_8c0e5adc);  // r0 = base level, clamped to 7 (written back)
TAVUN_DECLARE(fn_8c0e5afa);  // r0 = fight level, clamped to 7 (written back)
TAVUN_DECLARE(fn_8c0e5b58);  // r4 column: r0 = 1 when the level's chance test passes
TAVUN_DECLARE(fn_8c0e5be0);  // r4 tuning sub-table, r5 weight count: r0 = weighted index
TAVUN_DECLARE(fn_8c0e5e02);  // r0 = the level's plain tuning value (column 8)
TAVUN_DECLARE(fn_8c0e5fec);  // r4, r5 actors: r0 = signed matchup byte of their characters
TAVUN_DECLARE(fn_8c0e6f74);  // r0 = start delay by fight level and base level

}  // namespace orvex::gen
