#pragma once

// The two contact parties of collision_globals: completing them from their actors, the second
// actor's received contact, hit-parameter look-ups for the first party and the pair matrix clear.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b51b8);  // r4 ContactRecord: hit parameter of its byte +3, kept as well
TAVUN_DECLARE(fn_8c0b51de);  // r4 record number: field 0 of the first party's record
TAVUN_DECLARE(fn_8c0b5218);  // -1 while the second actor has a received contact, else 0
TAVUN_DECLARE(fn_8c0b523c);  // completes the first party: 0 with an active box 0-3, else -1
TAVUN_DECLARE(fn_8c0b530e);  // completes the second party: 0 with an active box 0-3, else -1
TAVUN_DECLARE(fn_8c0b53dc);  // clears contact_pair_matrix

}  // namespace orvex::gen
