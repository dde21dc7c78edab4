#pragma once

// The guest thread switch: a new thread's start image, the voluntary switch, the switch
// requested at interrupt level, and the common save/restore that enters the next thread.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03c648);  // start image of a new thread
TAVUN_DECLARE(fn_8c03c6a4);  // voluntary switch to thread r4
TAVUN_DECLARE(fn_8c03c6d4);  // resumption point of an interrupt-time request
TAVUN_DECLARE(fn_8c03c6e4);  // common switch
TAVUN_DECLARE(fn_8c03c8a4);  // interrupt-time request

}  // namespace orvex::gen
