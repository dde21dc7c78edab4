#pragma once

// Sound object playback: the five ways to attach a source, the file-stream preparation and
// the stop.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01dd38);  // prepare the file stream of the object r4; r0 = 0
TAVUN_DECLARE(fn_8c01dd76);  // play the caller's source r5 on the object r4
TAVUN_DECLARE(fn_8c01ddf2);  // stop, inner part: r4 object
TAVUN_DECLARE(fn_8c01dea0);  // stop: r4 object
TAVUN_DECLARE(fn_8c01e86c);  // play entry r6 of pack slot r5 on the object r4
TAVUN_DECLARE(fn_8c01e8fc);  // play the file at path r5 on the object r4
TAVUN_DECLARE(fn_8c01e94a);  // play r6 bytes of memory at r5 on the object r4
TAVUN_DECLARE(fn_8c01e9de);  // play entry r6 of the stream bank r5 on the object r4

}  // namespace orvex::gen
