#pragma once

// Graphics-library helpers next to the expansion-area code: a normalised quaternion blend, the
// library's version record and two texture-memory bank-pair allocations.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c052aa8);  // blend of the quaternions at r4 and r5 by fr4, into r6
TAVUN_DECLARE(fn_8c052ba0);  // version record at r4: 0, or 0xeeee for r4 = 0
TAVUN_DECLARE(fn_8c052be0);  // bank pair of r4 bytes, offset held in the frame
TAVUN_DECLARE(fn_8c052c60);  // bank pair of r4 bytes, offset held in the caller's @r5

}  // namespace orvex::gen
