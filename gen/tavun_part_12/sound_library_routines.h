#pragma once

// Start of the sound library with its built-in driver, its shutdown, and a routine returning 1.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0db424);  // open the library and start its built-in driver
TAVUN_DECLARE(fn_8c0db4cc);  // end everything the library plays and close it
TAVUN_DECLARE(fn_8c0db51c);  // r0 = 1

}  // namespace orvex::gen
