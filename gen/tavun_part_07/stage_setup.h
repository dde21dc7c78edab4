#pragma once

// Building a stage: the object creator and the stage set-up.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0861d0);  // creates the object tasks of the stage, r4 = the stage task
TAVUN_DECLARE(fn_8c0859a4);  // sets the stage up: globals, camera home, tasks

}  // namespace orvex::gen
