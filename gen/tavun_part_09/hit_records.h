#pragma once

// The hit record table: its clear and the fight data release.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0aad5a);  // hit record table clear
TAVUN_DECLARE(fn_8c0aae18);  // count 0, the three fight data blocks released

}  // namespace orvex::gen
