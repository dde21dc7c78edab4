#pragma once

// The loading task of scene 0x308 (a step machine on scene308_step).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d1f20);  // task handler: r4 its own TaskRecord

}  // namespace orvex::gen
