#pragma once

// Scene changes, the stage limit and the dispatch flag bytes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0950cc);  // scene change: r4 = scene number
TAVUN_DECLARE(fn_8c0948fc);  // stage limit from the operator setting
TAVUN_DECLARE(fn_8c095814);  // dispatcher entry flags
TAVUN_DECLARE(fn_8c095750);  // flags and both start locks cleared
TAVUN_DECLARE(fn_8c095800);  // flags cleared, both start locks set
TAVUN_DECLARE(fn_8c09576c);  // flags cleared, start lock of player r4 cleared

}  // namespace orvex::gen
