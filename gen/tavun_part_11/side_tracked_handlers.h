#pragma once

// The a029 handlers that keep one current effect per side in its SideEffectRecord: the
// positioned effect with its event, and the side's emitter effect.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c1214);  // a029 handler: positioned effect tracked in word +0x14
TAVUN_DECLARE(fn_8c0c1578);  // a029 handler: the side's emitter, tracked in word +0x20

}  // namespace orvex::gen
