#pragma once

// The debug UI's frame: the main step (updates, pointer, one key, function keys, the message
// drain, timed) and the draw pass (desktop down, pointer last) with its depth counter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0188a4);  // main step (root); r0 = its ticks
TAVUN_DECLARE(fn_8c0189b8);  // draw pass (root)
TAVUN_DECLARE(fn_8c0189dc);  // fr0 = draw depth + 0.01, stored
TAVUN_DECLARE(fn_8c0189ee);  // draw depth := fr4

}  // namespace orvex::gen
