#pragma once

// Object-script operations: random script choice, the end, script variables (own and parent's),
// signals on comparisons and parent flags, placement, direction flip, the pass point, the
// position test and the spawn set-up.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08bcbc);  // weighted random choice of the next script
TAVUN_DECLARE(fn_8c08bdc0);  // reserved, 2 words
TAVUN_DECLARE(fn_8c08bdd8);  // end: delete the object
TAVUN_DECLARE(fn_8c08bdee);  // pos_y at a height above 672 or view_bottom
TAVUN_DECLARE(fn_8c08be5a);  // own variable := value
TAVUN_DECLARE(fn_8c08be9a);  // own variable += value
TAVUN_DECLARE(fn_8c08bede);  // own variable -= value
TAVUN_DECLARE(fn_8c08bf22);  // actor signal when an own variable compares
TAVUN_DECLARE(fn_8c08bfbc);  // actor signal when the parent's layer restarted (bit 4)
TAVUN_DECLARE(fn_8c08c010);  // actor signal when the parent's layer ran a command (bit 5)
TAVUN_DECLARE(fn_8c08c064);  // parent's variable := value
TAVUN_DECLARE(fn_8c08c0b8);  // parent's variable += value
TAVUN_DECLARE(fn_8c08c110);  // parent's variable -= value
TAVUN_DECLARE(fn_8c08c168);  // actor signal when a parent's variable compares
TAVUN_DECLARE(fn_8c08c210);  // placement on a first pass
TAVUN_DECLARE(fn_8c08c3e0);  // direction ^= 2
TAVUN_DECLARE(fn_8c08c402);  // pass point
TAVUN_DECLARE(fn_8c08c45e);  // clears the switch words +0x26c to +0x272
TAVUN_DECLARE(fn_8c08c49c);  // position test posting a script number
TAVUN_DECLARE(fn_8c08c590);  // arms the pass point
TAVUN_DECLARE(fn_8c08c5b4);  // spawn set-up

}  // namespace orvex::gen
