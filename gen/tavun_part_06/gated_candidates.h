#pragma once

// The classification-gated action candidates: each tests state bits and timers of the fighter
// r4, then asks the action classification; r0 = its action, or -1.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0789ec);  // action 0
TAVUN_DECLARE(fn_8c078a74);  // action 4
TAVUN_DECLARE(fn_8c078ad8);  // action 4
TAVUN_DECLARE(fn_8c078b6e);  // action 4
TAVUN_DECLARE(fn_8c078bea);  // action 1
TAVUN_DECLARE(fn_8c078c56);  // action 2
TAVUN_DECLARE(fn_8c078ce4);  // action 8
TAVUN_DECLARE(fn_8c078d92);  // action 9
TAVUN_DECLARE(fn_8c078e30);  // action 10
TAVUN_DECLARE(fn_8c078eca);  // never proposes

}  // namespace orvex::gen
