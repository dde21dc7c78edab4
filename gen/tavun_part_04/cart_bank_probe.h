#pragma once

// The start-up walk over the cartridge's PIO banks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05a7ac);  // read three words in each of the four banks, select bank 0

}  // namespace orvex::gen
