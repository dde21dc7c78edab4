#pragma once

// Two word-table accessors of the debug message routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c016174);  // r0 = word r4 of the table at 0x8c116514
TAVUN_DECLARE(fn_8c01617e);  // r0 = word r4 of the table at 0x8c1164e8

}  // namespace orvex::gen
