#pragma once

// The scene script root task: reset, creation, its chain of handlers, the attach step and the
// skip-input test; the script sub-task handler and the side-task start.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c081530);  // reset of the script task slots
TAVUN_DECLARE(fn_8c081550);  // attach the script block to a work area
TAVUN_DECLARE(fn_8c0815ac);  // handler: prepare the sequence
TAVUN_DECLARE(fn_8c081620);  // handler: initial
TAVUN_DECLARE(fn_8c08164c);  // handler: wait for the read
TAVUN_DECLARE(fn_8c081690);  // handler: wait for the unpack
TAVUN_DECLARE(fn_8c0816d8);  // handler: resources first?
TAVUN_DECLARE(fn_8c081738);  // handler: wait for the resource loading task
TAVUN_DECLARE(fn_8c081768);  // handler: the same, starting the task again
TAVUN_DECLARE(fn_8c0817a4);  // handler: one frame's pause
TAVUN_DECLARE(fn_8c0818b0);  // handler: the main step
TAVUN_DECLARE(fn_8c081a74);  // create the root task: r4 parent, r5 sequence
TAVUN_DECLARE(fn_8c081af4);  // skip-input test
TAVUN_DECLARE(fn_8c081954);  // sub-task handler
TAVUN_DECLARE(fn_8c0817d0);  // start the side task

}  // namespace orvex::gen
