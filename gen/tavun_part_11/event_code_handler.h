#pragma once

// The positioned a029 handler with event codes: settles the owner's pending a029 work, then
// makes one effect at an absolute position and passes an event code on through a029 0x106.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c0ae6);  // a029 handler: r0 = the effect's task or 0

}  // namespace orvex::gen
