#pragma once

// The step checks of the step sequences: each tests one condition on the ActorRecord r4 and
// answers r0 = 1 when it holds, else 0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ae658);  // never
TAVUN_DECLARE(fn_8c0ae66a);  // the animation has run out
TAVUN_DECLARE(fn_8c0ae68e);  // no partner, or the partner's animation has run out
TAVUN_DECLARE(fn_8c0ae6d2);  // action_flags_498 bit 5
TAVUN_DECLARE(fn_8c0ae700);  // no partner, or the partner's action_flags_498 bit 5
TAVUN_DECLARE(fn_8c0ae750);  // ground check at the line 672: put on it
TAVUN_DECLARE(fn_8c0ae7be);  // no partner, or the partner's y motion negative without state bit 13
TAVUN_DECLARE(fn_8c0ae824);  // at the view's x limit in its direction: clamped
TAVUN_DECLARE(fn_8c0ae8d6);  // no partner, or the partner at the view's x limit
TAVUN_DECLARE(fn_8c0ae994);  // ground check against the view's top: put on the line 672
TAVUN_DECLARE(fn_8c0aea0a);  // no partner, or the partner's y motion positive near the view's top
TAVUN_DECLARE(fn_8c0aea74);  // at the stage's x limit in its direction: clamped
TAVUN_DECLARE(fn_8c0aeb2a);  // no partner, or the partner at the stage's x limit
TAVUN_DECLARE(fn_8c0aebe8);  // no opponent actor, or its action_flags_494 bit 0
TAVUN_DECLARE(fn_8c0aec50);  // always
TAVUN_DECLARE(fn_8c0aec6a);  // always: the check a sequence action's entry installs

}  // namespace orvex::gen
