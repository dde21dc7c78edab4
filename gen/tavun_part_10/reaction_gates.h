#pragma once

// The reaction gates of the first party: answers of the box reaction tables that look at the
// first box's type and the first actor's descriptor, hit parameter, state, immunity and action
// class. r5 the first box's type; r0 0 lets the pair react, -1 stops it.

#include "gen/guest.h"

namespace orvex::gen {

// No hit-parameter test.
TAVUN_DECLARE(fn_8c0b374c);
TAVUN_DECLARE(fn_8c0b3826);
TAVUN_DECLARE(fn_8c0b3900);
TAVUN_DECLARE(fn_8c0b39c2);
TAVUN_DECLARE(fn_8c0b3ab4);
TAVUN_DECLARE(fn_8c0b3b98);
TAVUN_DECLARE(fn_8c0b3c78);
// Bit 2 of the first hit parameter must be clear.
TAVUN_DECLARE(fn_8c0b3cd0);
TAVUN_DECLARE(fn_8c0b3da4);
TAVUN_DECLARE(fn_8c0b3e78);
TAVUN_DECLARE(fn_8c0b3f36);
TAVUN_DECLARE(fn_8c0b4014);
TAVUN_DECLARE(fn_8c0b40e8);
TAVUN_DECLARE(fn_8c0b41b4);
// Bit 2 of the first hit parameter must be set.
TAVUN_DECLARE(fn_8c0b421c);
TAVUN_DECLARE(fn_8c0b42f0);
TAVUN_DECLARE(fn_8c0b43c4);
TAVUN_DECLARE(fn_8c0b4482);
TAVUN_DECLARE(fn_8c0b4560);
TAVUN_DECLARE(fn_8c0b4634);
TAVUN_DECLARE(fn_8c0b4700);

}  // namespace orvex::gen
