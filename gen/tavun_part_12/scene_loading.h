#pragma once

// The loading tasks of scenes 0x304, 0x305 and 0x306 (step machines on the scenes' step words).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d3aa8);  // scene 0x304: r4 its own TaskRecord
TAVUN_DECLARE(fn_8c0d3f34);  // scene 0x305
TAVUN_DECLARE(fn_8c0d7510);  // scene 0x306

}  // namespace orvex::gen
