#pragma once

// The character's command block: the command list of a scan mode and the command-table look-up
// that unpacks a 22-byte entry into a CommandEntry.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07d114);  // r4 character, r5 index, r6 CommandEntry: r0 entry count or 0
TAVUN_DECLARE(fn_8c07d494);  // r4 character, r5 scan mode: r0 the command list

}  // namespace orvex::gen
