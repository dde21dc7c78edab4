#pragma once

// The task runner, the system pseudo-task run and the setters of the system pseudo-task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c079b80);  // task runner: lists 0-255, then the heap merge pass
TAVUN_DECLARE(fn_8c079c62);  // system pseudo-task run
TAVUN_DECLARE(fn_8c07a07c);  // system pseudo-task set-up
TAVUN_DECLARE(fn_8c07a118);  // saved handler of the system pseudo-task
TAVUN_DECLARE(fn_8c07a134);  // handler of the system pseudo-task
TAVUN_DECLARE(fn_8c07a156);  // name of the system pseudo-task
TAVUN_DECLARE(fn_8c07a190);  // system pseudo-task to 0x8c0ea218
TAVUN_DECLARE(fn_8c07a1b0);  // system pseudo-task to 0x8c0ea078

}  // namespace orvex::gen
