#pragma once

// Window B's drawing: the size word of every sound-bank slot, a text table of eight kinds.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05d762);  // r4 = window, r5 = message record; r0 = 0

}  // namespace orvex::gen
