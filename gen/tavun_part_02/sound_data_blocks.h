#pragma once

// Sound data-block ids: the registration of an area in the driver's data-block table and its
// mirror, and the bank block check.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0326a0);  // bank check (r4 = block, r5 = result word)
TAVUN_DECLARE(fn_8c03275c);  // second entry of the registration
TAVUN_DECLARE(fn_8c032760);  // register (r4 = id, r5 = index, r6 = offset, r7 = size)

}  // namespace orvex::gen
