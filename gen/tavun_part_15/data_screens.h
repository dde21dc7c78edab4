#pragma once

// The four data screens of the board menus, paging through the statistics tables, and the
// totals lines under the two monthly tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c1017dc);  // daily play screen; r0 = 1 stay, 0 leave
TAVUN_DECLARE(fn_8c101af0);  // monthly play screen
TAVUN_DECLARE(fn_8c101e4c);  // daily counter screen
TAVUN_DECLARE(fn_8c10215c);  // monthly counter screen
TAVUN_DECLARE(fn_8c0fe202);  // totals line of the monthly play table
TAVUN_DECLARE(fn_8c0fe518);  // totals line of the monthly counter table

}  // namespace orvex::gen
