#pragma once

// The sound-object callbacks of looping and chained streams.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0351d0);  // slot callback of a looping stream: r4 object
TAVUN_DECLARE(fn_8c0352b8);  // file callback at the loop end: r4 object
TAVUN_DECLARE(fn_8c0353ac);  // slot callback of a one-pass stream: chains the next stream

}  // namespace orvex::gen
