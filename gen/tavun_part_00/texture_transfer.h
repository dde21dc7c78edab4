#pragma once

// Texture data transfer by header, header index, set entry or source id, and the read-back of
// texture memory into a caller's buffer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0126e0);  // update header r4 (r5 data, r6 offset, r7 length), then wait; r0 = 1 or -1
TAVUN_DECLARE(fn_8c012730);  // the same for set entry r4 of the current material's set
TAVUN_DECLARE(fn_8c012772);  // the same for source id r4
TAVUN_DECLARE(fn_8c012eec);  // upload into header index r4 without waiting; r0 = 1 or -1
TAVUN_DECLARE(fn_8c012f32);  // whole upload into header index r4 from r5; r0 = 1 or -1
TAVUN_DECLARE(fn_8c0127ec);  // read back header r4 into r5 (r6 offset, r7 length); r0 = 1 or -1
TAVUN_DECLARE(fn_8c01281c);  // the same for set entry r4 of the current material's set

}  // namespace orvex::gen
