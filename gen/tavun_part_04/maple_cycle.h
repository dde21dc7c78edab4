#pragma once

// The Maple transfer cycle as the kernel drives it: the periodic step that starts a transfer on
// the table half filled since the last one, its automatic-command pass, and the collection start
// and walk that hand the replies to the reply handling.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04fe7c);  // automatic-command pass; r0 = 0
TAVUN_DECLARE(fn_8c04ffc8);  // periodic step: 0, -1 running, -2 lock held, -3 not collected
TAVUN_DECLARE(fn_8c05025c);  // collection start: 0 (lock held), -1, -2, -3
TAVUN_DECLARE(fn_8c0502e8);  // collection walk; r0 = 0

}  // namespace orvex::gen
