#pragma once

// Text code conversions: 8-bit texts to 16-bit glyph codes, and 16-bit JIS codes to Shift_JIS
// pairs in place.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f1e88);  // r4 8-bit text, r5 code buffer; r0 = r5
TAVUN_DECLARE(fn_8c0f1e9c);  // continuation: the jump into the character test
TAVUN_DECLARE(fn_8c0f1ea0);  // continuation: the line-break writer
TAVUN_DECLARE(fn_8c0f1eb2);  // continuation: the character test
TAVUN_DECLARE(fn_8c0f1f08);  // r4 16-bit text converted in place; r0 = r4

}  // namespace orvex::gen
