#pragma once

// The actor debug overlay: collision-box outlines, position markers and facing arrows, and the
// boxes of the first two sprite layers, each switched on by a debug flag bit.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c090758);  // overlay of ActorRecord r4 (fr4 unused)

}  // namespace orvex::gen
