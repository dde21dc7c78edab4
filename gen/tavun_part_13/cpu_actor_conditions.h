#pragma once

// Actor condition routines of the computer opponent: (r4 code, r5 fighter).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e6d26);  // one of six state conditions, mirrored in bit 0x100 of cpu_flags
TAVUN_DECLARE(fn_8c0e6e50);  // bit 0x20000 of cpu_flags, answered through bit 8 of cpu_flags_234

}  // namespace orvex::gen
