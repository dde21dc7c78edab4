#pragma once

// Block readers of the sound-file formats and their step dispatchers: one block of
// raw file bytes from the player record's staging buffer into 16-bit output samples.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c056bc8);  // AIFF 16-bit big-endian reader
TAVUN_DECLARE(fn_8c056ce6);  // AIFF 8-bit reader (byte x 256)
TAVUN_DECLARE(fn_8c056dee);  // AIFF step dispatch
TAVUN_DECLARE(fn_8c057210);  // Sun audio 16-bit big-endian reader
TAVUN_DECLARE(fn_8c057330);  // Sun audio 8-bit linear reader (byte x 256)
TAVUN_DECLARE(fn_8c057438);  // Sun audio 8-bit table reader
TAVUN_DECLARE(fn_8c05753c);  // Sun audio step dispatch
TAVUN_DECLARE(fn_8c05771c);  // unit-header reader (16-bit little-endian)
TAVUN_DECLARE(fn_8c057ad4);  // chunked wave 16-bit little-endian reader
TAVUN_DECLARE(fn_8c057bcc);  // chunked wave unsigned 8-bit reader
TAVUN_DECLARE(fn_8c057cd8);  // chunked wave reader of 16-bit samples paired crosswise
TAVUN_DECLARE(fn_8c057e3c);  // chunked wave step dispatch

}  // namespace orvex::gen
