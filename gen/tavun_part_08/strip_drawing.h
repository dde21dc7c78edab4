#pragma once

// Drawing of one flushed cell strip as a textured quad, with the stage's floor shadow.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08db72);  // draw TileStrip r4 with palette r5

}  // namespace orvex::gen
