#pragma once

// The debug stage viewer scene: stage pick, set-up, wait and exit on the system pseudo-task, and
// the viewer task's loading.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c087dd4);  // stage pick: selector screen until the input confirms
TAVUN_DECLARE(fn_8c087e48);  // scene set-up, one frame
TAVUN_DECLARE(fn_8c087f40);  // waits for viewer_exit_request
TAVUN_DECLARE(fn_8c087f6c);  // exit: teardown, back to the saved handler
TAVUN_DECLARE(fn_8c087f86);  // viewer task: loads and sets up the stage, then the viewer step

}  // namespace orvex::gen
