#pragma once

// Bounded, case-insensitive compare of file names.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(libc_strncasecmp);  // r0 = 0 when equal, -1 on any difference

}  // namespace orvex::gen
