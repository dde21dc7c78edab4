#pragma once

// Texture objects: create (descriptor and texture memory), release, upload, and two
// forwarders to the texture memory allocator's queries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c029d60);  // create: r4 = object, r5-r7 to the descriptor set-up; r0 = 0 or a code
TAVUN_DECLARE(fn_8c029e20);  // release the texture memory of object r4
TAVUN_DECLARE(fn_8c029e80);  // forwarder to the allocator's compaction
TAVUN_DECLARE(fn_8c029ec0);  // forwarder to the allocator's statistics
TAVUN_DECLARE(fn_8c029f00);  // upload the texel data at r5 into object r4; r0 = 0
TAVUN_DECLARE(fn_8c029fb8);  // two-part upload: r4 = address, r5 = source, r6 = width, r7 = flags

}  // namespace orvex::gen
