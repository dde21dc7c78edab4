#pragma once

// The hit description an actor reacts to (its bytes_520): the default one, a fixed hit from the
// opponent, and the dispatch that turns a description into a reaction action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0acd14);  // r4 actor, r5 hit description: reaction action or -1
TAVUN_DECLARE(fn_8c0acd70);  // r4 actor: default hit description from the opponent

}  // namespace orvex::gen
