#pragma once

// The debug text layer: font set-up and release, colour and glyph size, the glyph emitter and
// the text runs (string, formatted text, decimal, hexadecimal, base 2 and float values) that
// write sprites straight into the translucent list.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0137dc);  // font set-up: r4 texels or 0 for the built-in font, r5 side, r6 format
TAVUN_DECLARE(fn_8c01385a);  // font release
TAVUN_DECLARE(fn_8c013862);  // glyph size = bits 15-0 of r4
TAVUN_DECLARE(fn_8c01386e);  // colour = r4
TAVUN_DECLARE(fn_8c0138a8);  // glyph r6 at pen r4, r5
TAVUN_DECLARE(fn_8c0139de);  // string r5 at cell r4
TAVUN_DECLARE(fn_8c01401c);  // formatted text at cell r4: format and values on the stack
TAVUN_DECLARE(fn_8c013ae4);  // decimal r5 in r6 digits at cell r4
TAVUN_DECLARE(fn_8c013db2);  // hexadecimal r5 in r6 digits at cell r4
TAVUN_DECLARE(fn_8c013cec);  // base 2 r5 in r6 bits at cell r4
TAVUN_DECLARE(fn_8c013ea4);  // float fr4 with at least r5 integer digits at cell r4

}  // namespace orvex::gen
