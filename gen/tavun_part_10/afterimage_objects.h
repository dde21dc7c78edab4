#pragma once

// The afterimage objects' task bodies: modes 0 to 3 stay where they were spawned and live for
// their lifetime; mode 4 follows the fighter's recorded trail until the afterimage is held.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b769e);  // r4 object task: mode 0
TAVUN_DECLARE(fn_8c0b7790);  // r4 object task: mode 1, registered on odd trail counts
TAVUN_DECLARE(fn_8c0b7888);  // r4 object task: mode 2
TAVUN_DECLARE(fn_8c0b7978);  // r4 object task: mode 3, fading
TAVUN_DECLARE(fn_8c0b7cd4);  // r4 object task: mode 4, the trail follower

}  // namespace orvex::gen
