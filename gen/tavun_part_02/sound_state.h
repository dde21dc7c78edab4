#pragma once

// The sound library's control block initialisation.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0337b4);  // library initialisation; r0 = 0

}  // namespace orvex::gen
