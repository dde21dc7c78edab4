#pragma once

// Debug-interface class routines that sit in the graphics code: debug heap forwarders,
// methods that return 0, class set-ups and teardowns, and one event method. Every set-up and
// teardown returns the object (r4) in r0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c047880);  // debug heap allocation (tail transfer)
TAVUN_DECLARE(fn_8c047886);  // debug heap release (tail transfer)
TAVUN_DECLARE(fn_8c0478cc);  // base step of class table 0x8c10e828
TAVUN_DECLARE(fn_8c0478e0);  // set-up with class table 0x8c10e828
TAVUN_DECLARE(fn_8c054620);  // debug heap allocation (tail transfer)
TAVUN_DECLARE(fn_8c054626);  // debug heap release (tail transfer)
TAVUN_DECLARE(fn_8c054648);  // base step of class table 0x8c10ee18, r5-r7 passed on
TAVUN_DECLARE(fn_8c05465c);  // set-up with class table 0x8c10ee18
TAVUN_DECLARE(fn_8c054672);  // widget base step, r5-r7 passed on
TAVUN_DECLARE(fn_8c054686);  // widget set-up with class table 0x8c10ee18
TAVUN_DECLARE(fn_8c05469c);  // base teardown (tail transfer)
TAVUN_DECLARE(fn_8c0546a2);  // teardown, then release when r5 is not 0
TAVUN_DECLARE(fn_8c0546c4);  // teardown
TAVUN_DECLARE(fn_8c0546d6);  // event method: the armed one-shot event reaches the target
TAVUN_DECLARE(fn_8c054720);  // base step of class table 0x8c10ed78
TAVUN_DECLARE(fn_8c054734);  // set-up with class table 0x8c10ed78

// Methods that only set r0 = 0.
TAVUN_DECLARE(fn_8c04788c);
TAVUN_DECLARE(fn_8c047890);
TAVUN_DECLARE(fn_8c047894);
TAVUN_DECLARE(fn_8c047898);
TAVUN_DECLARE(fn_8c04789c);
TAVUN_DECLARE(fn_8c0478a0);
TAVUN_DECLARE(fn_8c0478a4);
TAVUN_DECLARE(fn_8c0478a8);
TAVUN_DECLARE(fn_8c0478ac);
TAVUN_DECLARE(fn_8c0478b0);
TAVUN_DECLARE(fn_8c0478b4);
TAVUN_DECLARE(fn_8c0478b8);
TAVUN_DECLARE(fn_8c0478bc);
TAVUN_DECLARE(fn_8c0478c0);
TAVUN_DECLARE(fn_8c0478c4);
TAVUN_DECLARE(fn_8c0478c8);
TAVUN_DECLARE(fn_8c05462c);
TAVUN_DECLARE(fn_8c054630);
TAVUN_DECLARE(fn_8c054634);
TAVUN_DECLARE(fn_8c054638);
TAVUN_DECLARE(fn_8c05463c);
TAVUN_DECLARE(fn_8c054640);
TAVUN_DECLARE(fn_8c054644);

}  // namespace orvex::gen
