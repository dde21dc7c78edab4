#pragma once

// Moving an actor sideways with the stage's shift.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c087caa);  // shifts the ActorRecord r4 by stage_shift_x when its class allows

}  // namespace orvex::gen
