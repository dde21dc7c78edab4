#pragma once

// Block readers of the AIFF and Sun audio sound files and their step dispatchers: one block of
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

}  // namespace orvex::gen
