#pragma once

// Render pass and list buffer configuration: the render set-up record, the pass records and
// the pass table from a render configuration record, handed to the graphics library.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01126c);  // configure from the record at r4; selects material record 0
TAVUN_DECLARE(fn_8c010cc0);  // store r4 at the address in r3, then re-apply the render set-up

}  // namespace orvex::gen
