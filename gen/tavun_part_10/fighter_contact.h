#pragma once

// The contact result step of a fighter and its per-frame object step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ad8ae);  // r4 fighter: the contacts it received and delivered; r0 action or -1
TAVUN_DECLARE(fn_8c0ae41e);  // r4 actor: facing exchange with its reaction actor; r0 = -1
TAVUN_DECLARE(fn_8c0ae4ee);  // r4 fighter: per-frame object step; r0 action or -1

}  // namespace orvex::gen
