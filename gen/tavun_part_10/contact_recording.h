#pragma once

// Recording a contact of a box pair in both actors.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b4c86);  // r4 first HitBox, r5 second: r0 the first actor's contact flags

}  // namespace orvex::gen
