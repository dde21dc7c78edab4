#pragma once

// The element script tasks: the per-frame routines of the element script task and of the sprite
// element task, the script start look-up and the two no-operation script operations.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c064e28);  // no-operation: r0 = 0
TAVUN_DECLARE(fn_8c064e3e);  // no-operation: r0 = 0
TAVUN_DECLARE(fn_8c064e54);  // r0 = first word of script r5 of element r4, group r6
TAVUN_DECLARE(fn_8c064ebc);  // element script task, r4 = its TaskRecord
TAVUN_DECLARE(fn_8c0650f0);  // sprite element task, r4 = its TaskRecord

}  // namespace orvex::gen
