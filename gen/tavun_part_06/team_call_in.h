#pragma once

// The team's first switch check: a call-in request of the member now fighting (bits 23 and 24
// of its action_flags_498) turned into a switch code and carried out.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c074ae8);  // r4 the team task: the call-in check
TAVUN_DECLARE(fn_8c074b5c);  // r4 TeamStateRecord: switch code, kind x 16 + position, or -1
TAVUN_DECLARE(fn_8c074c20);  // r4 fighter: 0 with bit 23, else 16
TAVUN_DECLARE(fn_8c074c4c);  // r4 fighter: fighting-order position to call in, 0 or 1
TAVUN_DECLARE(fn_8c074d20);  // r4 TeamStateRecord, r5 switch code: the call-in

}  // namespace orvex::gen
