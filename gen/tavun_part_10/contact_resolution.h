#pragma once

// The contact resolution step of the per-frame object step, and its one-shot character event.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ad548);  // r4 actor, r5 byte: event 224 for character 38 on 1; signal_f7 = 0
TAVUN_DECLARE(fn_8c0ad5a8);  // r4 actor: r0 the reaction or follow-up of a live contact, or -1

}  // namespace orvex::gen
