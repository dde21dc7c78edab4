#pragma once

// The variant effect spawner: one effect beside the owner whose animation follows the index
// and the owner's variant field, then an event code (a029 0x106) and, for larger indices, 0x32.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c1db0);  // a029 handler: r0 = the effect's task or 0

}  // namespace orvex::gen
