#pragma once

// The statistics tables of the data screens: the page dispatcher with its table grid, and the
// four page routines that draw their headings and call their row routines.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ffb7c);  // dispatcher: r4 play-time table, r5 block, r7 page kind, fr4 scale
TAVUN_DECLARE(fn_8c0fdf30);  // grid: r4 data rows, r5 page kind, fr4/fr5 offset, fr6 scale
TAVUN_DECLARE(fn_8c0ff97c);  // page 0, daily play: r4 play-time table, r5 daily entries, r6 x, r7 y
TAVUN_DECLARE(fn_8c0ffa10);  // page 1, monthly play: r4 play-time table, r5 monthly entries
TAVUN_DECLARE(fn_8c0ffa8c);  // page 2, daily counters: r5 daily entries
TAVUN_DECLARE(fn_8c0ffb04);  // page 3, monthly counters: r5 the statistics block

}  // namespace orvex::gen
