#pragma once

// Two accessors of a cartridge file-layer device: its descriptor getter and the word it reads
// from its named file.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03c924);  // r0 = the device descriptor
TAVUN_DECLARE(fn_8c03c92a);  // r0 = the device word read from the named file

}  // namespace orvex::gen
