#pragma once

// The polled palette file load step and the draw helpers' resource load.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c091d88);  // palette file r4 into palette entries 608-767; r0 = 0 pending, 1 done, -1 no buffer
TAVUN_DECLARE(fn_8c091e4c);  // draw-helper texture set load; r0 = 0, or -1 on a negative answer

}  // namespace orvex::gen
