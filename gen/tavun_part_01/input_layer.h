#pragma once

// The game-side shell of the input-device layer: start and stop, the digital and state record
// accessors that keep only the inputs the game uses, and the callback that fills the four
// analog input records re-centred on zero.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0227c4);  // start
TAVUN_DECLARE(fn_8c022808);  // stop
TAVUN_DECLARE(fn_8c022840);  // digital record of a device
TAVUN_DECLARE(fn_8c022874);  // analog input record of a channel
TAVUN_DECLARE(fn_8c02288a);  // state record of a device
TAVUN_DECLARE(fn_8c0228ae);  // the layer's per-frame step
TAVUN_DECLARE(fn_8c0228b4);  // analog callback

}  // namespace orvex::gen
