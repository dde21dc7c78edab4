#pragma once

// The sprite chain: the stage effect task of one stage, seven translucent sprites on a line from
// a fixed stage point towards a point that moves with the view.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c089194);  // task handler: r4 its TaskRecord (no work area)

}  // namespace orvex::gen
