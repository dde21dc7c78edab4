#pragma once

// The debug menu's object helpers: allocation and release forwarders into the debug user
// interface's pool, sixteen empty class methods, and the base and default initialisation.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05c7f4);  // allocation: r4 = bytes
TAVUN_DECLARE(fn_8c05c818);  // release: r4 = object
TAVUN_DECLARE(fn_8c05c82e);  // empty methods: r0 = 0
TAVUN_DECLARE(fn_8c05c848);
TAVUN_DECLARE(fn_8c05c85c);
TAVUN_DECLARE(fn_8c05c870);
TAVUN_DECLARE(fn_8c05c884);
TAVUN_DECLARE(fn_8c05c898);
TAVUN_DECLARE(fn_8c05c8ac);
TAVUN_DECLARE(fn_8c05c8c0);
TAVUN_DECLARE(fn_8c05c8d4);
TAVUN_DECLARE(fn_8c05c8e8);
TAVUN_DECLARE(fn_8c05c8fc);
TAVUN_DECLARE(fn_8c05c910);
TAVUN_DECLARE(fn_8c05c924);
TAVUN_DECLARE(fn_8c05c938);
TAVUN_DECLARE(fn_8c05c94c);
TAVUN_DECLARE(fn_8c05c960);
TAVUN_DECLARE(fn_8c05c974);  // base step: r0 = r4
TAVUN_DECLARE(fn_8c05c994);  // default initialisation: class word, then the base step

}  // namespace orvex::gen
