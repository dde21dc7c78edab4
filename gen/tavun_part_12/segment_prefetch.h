#pragma once

// The scene stream module's prefetch task: next segment, segment reads from the stream file,
// and the start and completion of a segment's unpack.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d7fe0);  // r0 = segment to read next, or -1
TAVUN_DECLARE(fn_8c0d8084);  // prefetch task (TaskList 254)
TAVUN_DECLARE(fn_8c0d8260);  // unpack completion
TAVUN_DECLARE(fn_8c0d82f0);  // unpack start: r4 = segment, or -1 for the first whose read ended
TAVUN_DECLARE(fn_8c0d85ec);  // read from the stream file: r4 = &stream_file, r5 = &extent

}  // namespace orvex::gen
