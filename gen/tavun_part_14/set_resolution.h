#pragma once

// Texture-set entry resolution: the resolver with its source handlers (a PVR file, an in-memory
// image or description, a description without pixels, a global index), the whole-set walk and
// the entry of the current render state's set.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f2f00);  // resolver: r4 TextureSet, r5 entry index; r0 1, -1 or passed on
TAVUN_DECLARE(fn_8c0f3166);  // image handler (args as the resolver)
TAVUN_DECLARE(fn_8c0f31e2);  // image handler: the global index choice
TAVUN_DECLARE(fn_8c0f31ec);  // image handler: the header creation
TAVUN_DECLARE(fn_8c0f320c);  // image handler: return with r0 = r4
TAVUN_DECLARE(fn_8c0f3210);  // image handler: the whole-texture write
TAVUN_DECLARE(fn_8c0f323a);  // image handler: the wait, return 1
TAVUN_DECLARE(fn_8c0f3246);  // image handler: the common return
TAVUN_DECLARE(fn_8c0f3254);  // description handler (args as the resolver)
TAVUN_DECLARE(fn_8c0f32b0);  // description handler: the header words
TAVUN_DECLARE(fn_8c0f32de);  // description handler: the header creation, global index in r6
TAVUN_DECLARE(fn_8c0f3300);  // description handler: the failure path
TAVUN_DECLARE(fn_8c0f331a);  // description handler: the common return
TAVUN_DECLARE(fn_8c0f3324);  // global-index handler (args as the resolver)
TAVUN_DECLARE(fn_8c0f3350);  // global-index handler: the index choice
TAVUN_DECLARE(fn_8c0f3368);  // global-index handler: the look-up, index in r14
TAVUN_DECLARE(fn_8c0f3390);  // global-index handler: return -1
TAVUN_DECLARE(fn_8c0f3394);  // global-index handler: the new header's records and binding
TAVUN_DECLARE(fn_8c0f33b8);  // global-index handler: return 1
TAVUN_DECLARE(fn_8c0f33ba);  // global-index handler: the common return
TAVUN_DECLARE(fn_8c0f33c6);  // whole set: r4 TextureSet; r0 1 or -1
TAVUN_DECLARE(fn_8c0f3408);  // entry r4 of the current render state's set

}  // namespace orvex::gen
