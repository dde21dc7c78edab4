#pragma once

// The sound-object monitor: stalls, underruns and failed files, with the error action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c035a84);  // monitor of the object r4

}  // namespace orvex::gen
