#pragma once

// Per-action bookkeeping of an actor: its two object routine lists, the record reset run once
// when the actor is set up, and the common step every action-state entry runs.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0aae3e);  // r4 actor: both routine lists emptied
TAVUN_DECLARE(fn_8c0aaeac);  // r4 actor: record reset of +0x50c to +0x57f
TAVUN_DECLARE(fn_8c0ab14e);  // r4 actor: common entry step

}  // namespace orvex::gen
