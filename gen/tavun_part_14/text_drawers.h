#pragma once

// The glyph text drawers (short, medium and long texts, each an entry routine that picks the
// two-byte or the single-byte variant), the glyph text renderer and the glyph-code text dump.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f0cc0);  // short-text drawer
TAVUN_DECLARE(fn_8c0f0d56);  // short-text drawer, two-byte texts
TAVUN_DECLARE(fn_8c0f0f3a);  // short-text drawer, single-byte texts
TAVUN_DECLARE(fn_8c0f112e);  // medium-text drawer
TAVUN_DECLARE(fn_8c0f11c2);  // medium-text drawer, two-byte texts
TAVUN_DECLARE(fn_8c0f13dc);  // medium-text drawer, single-byte texts
TAVUN_DECLARE(fn_8c0f160c);  // long-text drawer
TAVUN_DECLARE(fn_8c0f1690);  // long-text drawer, two-byte texts
TAVUN_DECLARE(fn_8c0f1910);  // long-text drawer, single-byte texts
TAVUN_DECLARE(fn_8c0f1b0e);  // glyph text renderer: r4 text, r5 destination
TAVUN_DECLARE(fn_8c0f1b48);  // renderer, two-byte texts
TAVUN_DECLARE(fn_8c0f1c58);  // renderer, single-byte texts; the rows below continue its walk
TAVUN_DECLARE(fn_8c0f1cb2);
TAVUN_DECLARE(fn_8c0f1cd0);
TAVUN_DECLARE(fn_8c0f1cda);
TAVUN_DECLARE(fn_8c0f1d20);
TAVUN_DECLARE(fn_8c0f187e);  // glyph-code dump: r4 text; the rows below continue its walk
TAVUN_DECLARE(fn_8c0f1898);
TAVUN_DECLARE(fn_8c0f18a2);
TAVUN_DECLARE(fn_8c0f18b2);

}  // namespace orvex::gen
