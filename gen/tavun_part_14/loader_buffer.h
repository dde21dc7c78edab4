#pragma once

// The resource loader's file buffer, the palette file load through it, and two tick helpers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f2df4);  // r0 = the tick count
TAVUN_DECLARE(fn_8c0f2e24);  // r4 start tick; fr0 = elapsed time
TAVUN_DECLARE(fn_8c0f2e88);  // registers the buffer: r4 address, r5 size
TAVUN_DECLARE(fn_8c0f2ea4);  // reports the buffer: r4 address word, r5 size word
TAVUN_DECLARE(fn_8c0f2ebc);  // palette file load: r4 name, r5 palette record; r0 1 or -1

}  // namespace orvex::gen
