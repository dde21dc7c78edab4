#pragma once

// The actor debug panel: five labelled state values printed beside an actor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c091b36);  // panel of ActorRecord r4, when debug word 2 bit 8 is set

}  // namespace orvex::gen
