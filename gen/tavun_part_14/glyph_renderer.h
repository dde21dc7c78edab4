#pragma once

// The glyph renderer of the text system: font set-up, palette, glyph index, glyph expansion and
// the glyph quad; glyph-set releases, the digit drawer and the filter toggle; character codes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ef9c4);  // font set-up: r4 = size (24 or 16)
TAVUN_DECLARE(fn_8c0eff18);  // palette load: r4 = four u16 colours
TAVUN_DECLARE(fn_8c0eff5c);  // palette entry set: r4 colour, r5 entry
TAVUN_DECLARE(fn_8c0efb54);  // glyph index of JIS code r4
TAVUN_DECLARE(fn_8c0efb8a);  // glyph expansion: r4 index, r5 destination
TAVUN_DECLARE(fn_8c0f08a4);  // glyph quad
TAVUN_DECLARE(fn_8c0efcc4);  // font release
TAVUN_DECLARE(fn_8c0efcf8);  // glyph buffer release
TAVUN_DECLARE(fn_8c0f0184);  // text release
TAVUN_DECLARE(fn_8c0f0bd0);  // digit draw
TAVUN_DECLARE(fn_8c0efae0);  // text filter toggle
TAVUN_DECLARE(fn_8c0f04cc);  // Shift-JIS pair word to JIS
TAVUN_DECLARE(fn_8c0f06a0);  // JIS to Shift-JIS pair word
TAVUN_DECLARE(fn_8c0f05ec);  // narrow glyph code of a byte
TAVUN_DECLARE(fn_8c0f0658);  // wide digit code
TAVUN_DECLARE(fn_8c0f067a);  // narrow digit code
TAVUN_DECLARE(fn_8c0f0804);  // allowed name character test
TAVUN_DECLARE(fn_8c0f0858);  // name filter

}  // namespace orvex::gen
