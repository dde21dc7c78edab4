#pragma once

// Text texture refresh: one texture-set entry reloaded per character of a text, from the glyph
// cells that the text's glyphs were drawn into.

#include "gen/guest.h"

namespace orvex::gen {

// r4 text, r5 first glyph cell, r6 TextureSet, r7 first entry (signed 16 bits).
TAVUN_DECLARE(fn_8c0f2a4c);  // by the text mode
TAVUN_DECLARE(fn_8c0f2a94);  // 16-bit code texts
TAVUN_DECLARE(fn_8c0f2bb4);  // 8-bit texts

}  // namespace orvex::gen
