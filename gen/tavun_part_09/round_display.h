#pragma once

// The round display task: judgement meter, round clock and its elements.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a7964);  // task routine: r4 = the task, work record RoundDisplayWork

}  // namespace orvex::gen
