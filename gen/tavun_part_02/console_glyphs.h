#pragma once

// The framebuffer console's character drawer and its five glyph writers (one per font shape),
// which store the set bits of a glyph as 16-bit pixels with a drop shadow.

#include "gen/guest.h"

namespace orvex::gen {

// Glyph writers: r4 glyph, r5 destination, r6 text pixel, r7 shadow pixel, stack word line
// stride in 16-bit units.
TAVUN_DECLARE(fn_8c031326);  // 8x8
TAVUN_DECLARE(fn_8c0313b2);  // 8x8 drawn 8x16
TAVUN_DECLARE(fn_8c031460);  // 8x8 drawn 16x16
TAVUN_DECLARE(fn_8c03154c);  // 12x24
TAVUN_DECLARE(fn_8c0316f4);  // 24x24
TAVUN_DECLARE(fn_8c0317f2);  // draws the character r4 at the console's cursor

namespace fb_console {
// The pixel value of the colour 0xRRGGBB in a pixel mode (0 RGB555, 1 RGB565, 2 and 3 the
// colour itself); `other` for any other mode.
u32 pixel_value(u32 mode, u32 colour, u32 other);
}  // namespace fb_console

}  // namespace orvex::gen
