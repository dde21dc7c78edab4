#pragma once

// Two small steps beside the draw helpers: the end of a side's action effect and the pseudo-task
// step into scene 258.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c7258);  // r4 ActorRecord: ends its side's action effect
TAVUN_DECLARE(fn_8c0c9fac);  // r4 TaskRecord: into scene 258, then the scene-step handler

}  // namespace orvex::gen
