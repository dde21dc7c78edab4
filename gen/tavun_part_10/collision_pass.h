#pragma once

// The collision pass task of the fight scene.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b1c78);  // r4 TaskRecord: phases 1, 2 and 3 in order

}  // namespace orvex::gen
