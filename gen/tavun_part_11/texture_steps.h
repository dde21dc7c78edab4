#pragma once

// Frame-sliced loading of a picture file into a texture set: the file step, the texture step
// and the texture-set builder; each answers 0 while unfinished.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c9ab0);  // r4 file name, r5 mode (0 unpack): r0 1 when the file is in place
TAVUN_DECLARE(fn_8c0c9b82);  // r4 set, r5 palette, r6 first, r7 extra: r0 1 when complete
TAVUN_DECLARE(fn_8c0c9c20);  // r4 file, r5 set, r6 palette, r7 first; stack extra: r0 entries

}  // namespace orvex::gen
