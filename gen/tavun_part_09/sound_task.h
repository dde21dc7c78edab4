#pragma once

// The sound task handler, which follows one started sound frame by frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a0ed4);  // r4 the task record

}  // namespace orvex::gen
