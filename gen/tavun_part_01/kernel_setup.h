#pragma once

// The kernel start-up and shutdown steps of the system lists, the display start-up step with the
// border colour, and the cartridge I/O start-up and shutdown steps.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c021d10);  // kernel start-up step (r4 = exception stack top or 0)
TAVUN_DECLARE(fn_8c021d90);  // kernel shutdown step
TAVUN_DECLARE(fn_8c022738);  // display start-up step
TAVUN_DECLARE(fn_8c022768);  // border colour
TAVUN_DECLARE(fn_8c02278c);  // cartridge I/O start-up step
TAVUN_DECLARE(fn_8c0227a6);  // cartridge I/O shutdown step

}  // namespace orvex::gen
