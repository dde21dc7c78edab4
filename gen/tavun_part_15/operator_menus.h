#pragma once

// The operator submenu and the hook menu.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f9eb8);  // operator submenu: r0 = 1 stay, 0 left
TAVUN_DECLARE(fn_8c0fb68a);  // hook menu: r0 = 1 stay, 0 left

}  // namespace orvex::gen
