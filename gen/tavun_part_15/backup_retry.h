#pragma once

// The per-frame retry of backup saves that found the bus busy.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fc0e8);  // retry the pending backup jobs

}  // namespace orvex::gen
