#pragma once

// The base debug UI object's field accessors, its show and hide shortcuts and the eleven
// default event operations of its class table.

#include "gen/guest.h"

namespace orvex::gen {

// Default event operations: r0 = 0, nothing read or written.
TAVUN_DECLARE(fn_8c0169b0);
TAVUN_DECLARE(fn_8c0169b4);
TAVUN_DECLARE(fn_8c0169b8);
TAVUN_DECLARE(fn_8c0169bc);
TAVUN_DECLARE(fn_8c0169c0);
TAVUN_DECLARE(fn_8c0169c4);
TAVUN_DECLARE(fn_8c0169c8);
TAVUN_DECLARE(fn_8c0169cc);
TAVUN_DECLARE(fn_8c0169d0);
TAVUN_DECLARE(fn_8c0169d4);
TAVUN_DECLARE(fn_8c0169d8);

TAVUN_DECLARE(fn_8c016f98);  // pointer shape := r5
TAVUN_DECLARE(fn_8c016f9e);  // r0 = pointer shape
TAVUN_DECLARE(fn_8c016fa4);  // sends the show message; r0 = its result
TAVUN_DECLARE(fn_8c016fae);  // sends the hide message; r0 = its result
TAVUN_DECLARE(fn_8c016fb8);  // enabled := 1
TAVUN_DECLARE(fn_8c016fc0);  // enabled := 0
TAVUN_DECLARE(fn_8c016fc8);  // r0 = visible
TAVUN_DECLARE(fn_8c016fce);  // r0 = enabled

}  // namespace orvex::gen
