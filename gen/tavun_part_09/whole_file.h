#pragma once

// Whole-file loads (through the file API or a stream) and the scene-258 element start.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a98f8);  // starts element 79 of group 2; r0 of the start
TAVUN_DECLARE(fn_8c0a9910);  // r4 name, r5 buffer word or 0: file API load; r0 buffer or 0
TAVUN_DECLARE(fn_8c0a99b4);  // r4 name, r5 buffer word or 0: stream load; r0 buffer or 0

}  // namespace orvex::gen
