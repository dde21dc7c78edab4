#pragma once

// The round-end announcements: time over, finish and the result.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a8430);  // time-over announcement task routine: r4 = the task
TAVUN_DECLARE(fn_8c0a84d8);  // finish announcement task routine: r4 = the task
TAVUN_DECLARE(fn_8c0a87c0);  // result announcement task routine: r4 = the task

}  // namespace orvex::gen
