#pragma once

// Routines the debug UI start-up installs elsewhere: the graphics library's report handler, the
// exception report, the debug UI heap's report routine and the pointer-input handler.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01aace);  // graphics report (code word at r4)
TAVUN_DECLARE(fn_8c01ab4c);  // exception report (code r4, value r5)
TAVUN_DECLARE(fn_8c01ac5c);  // heap report (kind r4, code r5, text r6)
TAVUN_DECLARE(fn_8c01aca2);  // pointer input: the first port with data into the root

}  // namespace orvex::gen
