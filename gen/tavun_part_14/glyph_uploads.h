#pragma once

// Glyph texture sets: building one kind's sets and uploading them set by set within a per-frame
// time budget, and the start-up clear of the areas behind them.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f1f76);  // start-up clear of the two areas behind the sets
TAVUN_DECLARE(fn_8c0f1f8a);  // clears the 386 bytes at 0x8c373e64
TAVUN_DECLARE(fn_8c0f1fb6);  // clears the 194 bytes at 0x8c373fe6
TAVUN_DECLARE(fn_8c0f21dc);  // start: r4 kind 0-3, r5 task list
TAVUN_DECLARE(fn_8c0f22b0);  // start, after the kind-2 builder
TAVUN_DECLARE(fn_8c0f2308);  // start, the common end
TAVUN_DECLARE(fn_8c0f231c);  // upload handler, kind 2
TAVUN_DECLARE(fn_8c0f237c);  // upload handler, kind 3
TAVUN_DECLARE(fn_8c0f23dc);  // upload handler, kind 0
TAVUN_DECLARE(fn_8c0f243c);  // upload handler, kind 1
TAVUN_DECLARE(fn_8c0f249c);  // budgeted upload step: r4 TextureSet; r0 0 or 1
TAVUN_DECLARE(fn_8c0f24a8);  // upload step: the request call
TAVUN_DECLARE(fn_8c0f24aa);  // upload step: the retry
TAVUN_DECLARE(fn_8c0f24c2);  // upload step: the result test
TAVUN_DECLARE(fn_8c0f24cc);  // upload step: the time check
TAVUN_DECLARE(fn_8c0f24e0);  // upload step: the budget test
TAVUN_DECLARE(fn_8c0f24ec);  // upload step: the result
TAVUN_DECLARE(fn_8c0f24fc);  // upload step: the return of 1
TAVUN_DECLARE(fn_8c0f251c);  // builder, kind 3
TAVUN_DECLARE(fn_8c0f2624);  // builder, kind 0
TAVUN_DECLARE(fn_8c0f2632);  // builder kind 0: per set
TAVUN_DECLARE(fn_8c0f26a0);  // builder kind 0: after the current-set call
TAVUN_DECLARE(fn_8c0f26d0);  // builder kind 0: per texture
TAVUN_DECLARE(fn_8c0f276a);  // builder kind 0: the loop tests
TAVUN_DECLARE(fn_8c0f2784);  // builder kind 0: the return
TAVUN_DECLARE(fn_8c0f27b0);  // builder, kind 1
TAVUN_DECLARE(fn_8c0f2934);  // builder, kind 2

}  // namespace orvex::gen
