#pragma once

// Character groups from char_group_masks: the team group of a side (written to
// PlayerRecord.team_group) and the group of the side's named member alone.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a4b98);  // r4 side: the named member's group 0-17
TAVUN_DECLARE(fn_8c0a4d6c);  // r4 side: team group 0-20, stored and returned

}  // namespace orvex::gen
