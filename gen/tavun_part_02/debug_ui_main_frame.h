#pragma once

// The debug UI main frame: its set-up, destruction and the teardown of its nine children.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02f17a);  // init (frame, owner); r0 = frame
TAVUN_DECLARE(fn_8c02f1de);  // destructor body
TAVUN_DECLARE(fn_8c02f6e0);  // child teardown

}  // namespace orvex::gen
