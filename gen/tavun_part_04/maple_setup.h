#pragma once

// The Maple driver's set-up: the two entry points (one receive area, or a list of units with a
// buffer each), the state initialiser, the port-record initialiser, the word fill and the
// register-base store.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04fa44);  // set-up: r4 send area, r6 receive area; r0 = 0
TAVUN_DECLARE(fn_8c04fb9c);  // set-up: r4 unit list, r5 buffer list, r6 send area, r7 count
TAVUN_DECLARE(fn_8c0507e0);  // state initialiser
TAVUN_DECLARE(fn_8c051ce0);  // port record at r4 reset to "(none)"; r0 = 0
TAVUN_DECLARE(fn_8c0525e4);  // r6 words from r4 = r5
TAVUN_DECLARE(fn_8c05264e);  // register_base = 0xa05f6c00

}  // namespace orvex::gen
