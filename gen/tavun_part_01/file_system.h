#pragma once

// The cartridge file API's start-up (which loads the directory table), shutdown and service
// step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01fe6c);  // start-up: r4 = files, r5 = work area, r6 = capacity, r7 = directory
TAVUN_DECLARE(fn_8c020144);  // shutdown
TAVUN_DECLARE(fn_8c020152);  // one cart I/O service step

}  // namespace orvex::gen
