#pragma once

// Yes-or-no team-switch conditions, the side timer test, the side counter with its ceiling, and
// the character of a team member named by a descriptor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a479c);  // r4 actor: 1 when its side may switch (refusal bit 20)
TAVUN_DECLARE(fn_8c0a4850);  // r4 actor: the same with refusal bit 21
TAVUN_DECLARE(fn_8c0a4910);  // r4 descriptor: 1 when the side's timer has run out
TAVUN_DECLARE(fn_8c0a49ec);  // r4 side: count_14 + 1, at most 99
TAVUN_DECLARE(fn_8c0a4a38);  // r4 descriptor: the TeamSlot's character byte, sign-extended

}  // namespace orvex::gen
