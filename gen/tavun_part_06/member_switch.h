#pragma once

// The team's second switch check: a switch request of the member now fighting (bits 15-22 of
// its action_flags_498) handed to another member, who becomes the side's fighter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c075006);  // r4 the team task: the switch check
TAVUN_DECLARE(fn_8c075090);  // r4 TeamStateRecord: switch code, kind x 16 + choice, or -1
TAVUN_DECLARE(fn_8c0751b8);  // r4 fighter: kind x 16 of the lowest requested pair
TAVUN_DECLARE(fn_8c075216);  // r4 fighter: 0 for position 1, 1 for position 2
TAVUN_DECLARE(fn_8c075244);  // r4 TeamStateRecord, r5 code: forwards to the switch
TAVUN_DECLARE(fn_8c075262);  // r4 TeamStateRecord, r5 code: the switch
TAVUN_DECLARE(fn_8c0757d4);  // r4 side, r5 i, r6 j: swap of fighting-order positions i and j
TAVUN_DECLARE(fn_8c07587a);  // r4 side: the fighting order rotated by one

}  // namespace orvex::gen
