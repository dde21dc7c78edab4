#pragma once

// The combo counter task of a fight side and the combo display cover.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a89cc);  // r4 work (unused): combo elements 21-36 covered while 7 or 8 runs
TAVUN_DECLARE(fn_8c0a8b88);  // task routine: r4 = the task, work bytes side, state, awaited

}  // namespace orvex::gen
