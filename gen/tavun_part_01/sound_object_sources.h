#pragma once

// Queries of a sound object's source (buffered data in sectors, against the prebuffer, in
// seconds), the zero fill and the stream header length.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01e28e);  // r0 = data sectors in the source of the object r4
TAVUN_DECLARE(fn_8c01e2c8);  // fr0 = seconds of sound in the source of the object r4
TAVUN_DECLARE(fn_8c01e32e);  // r0 = 1 when the source holds the prebuffer
TAVUN_DECLARE(fn_8c01e68c);  // header length of r5 bytes at r4 into the word r6; r0 = 1 or 0
TAVUN_DECLARE(fn_8c01e738);  // zero fill: r5 channels, r6 samples; r0 = samples written

}  // namespace orvex::gen
