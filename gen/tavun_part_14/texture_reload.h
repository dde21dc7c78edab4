#pragma once

// Texture data reload: new texel data written into the texture memory of a resident texture,
// from guest RAM or from a file loaded whole through the loader buffer.

#include "gen/guest.h"

namespace orvex::gen {

// r5 source, r6 flags (0x40000000: r5 is texel data in RAM, else a file name), r7 size argument.
TAVUN_DECLARE(fn_8c0f3cac);  // r4 entry of the current texture set; r0 1 or -1
TAVUN_DECLARE(fn_8c0f3d5e);  // r4 global texture index; r0 1 or -1

}  // namespace orvex::gen
