#pragma once

// Operations of the element script task (reached through its operation table): sprite start,
// frame wait, the three end operations, element size and signal.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c065536);  // start a sprite element: record offset, script index
TAVUN_DECLARE(fn_8c0655ac);  // frame wait: frame count
TAVUN_DECLARE(fn_8c0655e8);  // end mark, finish
TAVUN_DECLARE(fn_8c065608);  // end mark, hold
TAVUN_DECLARE(fn_8c065628);  // end mark, restart
TAVUN_DECLARE(fn_8c065648);  // element size: width, height
TAVUN_DECLARE(fn_8c06569c);  // element signal

}  // namespace orvex::gen
