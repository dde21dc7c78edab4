#pragma once

// The team panel display task of a fight side.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a6f8c);  // task routine: r4 = the task, work record TeamPanelWork

}  // namespace orvex::gen
