#pragma once

// Sound requests 0x81 (a four-bit value) and 0x8a (a two-way switch).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0325c8);  // request 0x81, r4 = value
TAVUN_DECLARE(fn_8c032624);  // request 0x8a, r4 = 0 or 1

}  // namespace orvex::gen
