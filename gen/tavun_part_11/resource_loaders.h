#pragma once

// Start-and-poll loaders of the fight data, the command data and resource sets, and the getters
// of the block words they fill.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bc034);  // fight data, slots 0-4: 1 when loaded
TAVUN_DECLARE(fn_8c0bc190);  // command data, slot 0: 1 when loaded
TAVUN_DECLARE(fn_8c0bc214);  // r4 first name, r5 second name, r6 mode: 1 when loaded
TAVUN_DECLARE(fn_8c0bc664);  // command_data_block
TAVUN_DECLARE(fn_8c0bc688);  // resource block row 0 column 0
TAVUN_DECLARE(fn_8c0bc694);  // resource block row 0 column 1
TAVUN_DECLARE(fn_8c0bc6d4);  // resource block row 1 column 1
TAVUN_DECLARE(fn_8c0bc714);  // resource block row 2 column 1
TAVUN_DECLARE(fn_8c0bc734);  // resource block row 2 column 3
TAVUN_DECLARE(fn_8c0bcd1c);  // cpu_data_a
TAVUN_DECLARE(fn_8c0bcd38);  // cpu_data_b

}  // namespace orvex::gen
