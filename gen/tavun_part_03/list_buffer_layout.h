#pragma once

// The TA-list buffer layout: the caller's buffer memory divided among buffers, passes and the
// five list types, as store-queue addresses in the render-pass state's tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c045fe0);  // r4 = the render set-up record; r0 = 0

}  // namespace orvex::gen
