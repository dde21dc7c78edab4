#pragma once

// The clock-setting maintenance screen and its notice page.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c103518);  // clock-setting screen step: 1 stay, 0 leave
TAVUN_DECLARE(fn_8c103a56);  // notice page step

}  // namespace orvex::gen
