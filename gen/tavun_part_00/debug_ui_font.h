#pragma once

// Debug UI fonts: the record over a glyph sheet texture, its metrics and the table of the 96
// glyphs' texture coordinates.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0166c4);  // allocation entry (bytes): the caller-recording allocation
TAVUN_DECLARE(fn_8c0166ca);  // release entry (payload): the heap's release
TAVUN_DECLARE(fn_8c0166d0);  // initialise; r0 = the font
TAVUN_DECLARE(fn_8c0166f2);  // construct; r0 = the font
TAVUN_DECLARE(fn_8c016708);  // destroy in place
TAVUN_DECLARE(fn_8c016718);  // deleting destructor (font, flags); r0 = the font
TAVUN_DECLARE(fn_8c01673a);  // destructor; r0 = the font
TAVUN_DECLARE(fn_8c01674c);  // release an owned texture
TAVUN_DECLARE(fn_8c016784);  // load an own texture (font, image, x, y; pitch x, y on the stack)
TAVUN_DECLARE(fn_8c016808);  // use a shared texture (font, texture, x, y; pitches on the stack)
TAVUN_DECLARE(fn_8c016840);  // r0 = texture
TAVUN_DECLARE(fn_8c016844);  // text colour := the word at r5
TAVUN_DECLARE(fn_8c01684c);  // metrics (font, glyph w, glyph h, cell w; cell h on the stack)
TAVUN_DECLARE(fn_8c016898);  // rebuild the glyph table
TAVUN_DECLARE(fn_8c0168b4);  // rebuild: loop head (column of i)
TAVUN_DECLARE(fn_8c0168d8);  // rebuild: column of a negative i
TAVUN_DECLARE(fn_8c0168e2);  // rebuild: u
TAVUN_DECLARE(fn_8c0168fe);  // rebuild: row, v and the four entries of glyph i
TAVUN_DECLARE(fn_8c016990);  // rebuild: frame removed, return

}  // namespace orvex::gen
