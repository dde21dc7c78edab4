#pragma once

// Stream block decoders: 18-byte encoded blocks into 32 16-bit samples per channel.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c059bd8);  // one channel (r4 source, r5 blocks, r6 destination, r7 history)
TAVUN_DECLARE(fn_8c059cf0);  // two channels, blocks alternating

}  // namespace orvex::gen
