#pragma once

// The textured projected strip split into a begin and a vertex stage of the immediate-mode
// strip interface.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c016080);  // begin (r4 = 1 translucent, else opaque)
TAVUN_DECLARE(fn_8c0160c8);  // vertices (r4 = ModelVertex array, r5 = count)

}  // namespace orvex::gen
