#pragma once

// The scene code's queries on the coin and credit state: join check, start check and the
// cabinet's credit state.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d4510);  // r0 = 0, 1, 2, 5 or 6: what concerns player r4's joining
TAVUN_DECLARE(fn_8c0d4720);  // r0 = 0, 1 or 2: may player r4 start now
TAVUN_DECLARE(fn_8c0d49ee);  // r0 = 0 start possible, 1 coins present, 2 nothing

}  // namespace orvex::gen
