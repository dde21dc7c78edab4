#pragma once

// The computer opponent's per-frame situation bits and its watch for a commanded action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e6290);  // r4 fighter: situation bits into cpu_flags, then the action watch

}  // namespace orvex::gen
