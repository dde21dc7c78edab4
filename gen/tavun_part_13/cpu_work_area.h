#pragma once

// The two resets of the computer opponent's block in an ActorRecord.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e23bc);  // r4 actor: the whole block to its start values
TAVUN_DECLARE(fn_8c0e2a4a);  // r4 actor: the command state at a command program's start

}  // namespace orvex::gen
