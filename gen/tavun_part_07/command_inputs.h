#pragma once

// Command-input sub-records: the two buffered commands of an actor, registered, reset, cleared
// and retargeted.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07f0c4);  // register: r4 actor, r5 CommandEntry, r6 scan mode
TAVUN_DECLARE(fn_8c07f26a);  // reset record r5 of actor r4
TAVUN_DECLARE(fn_8c07f328);  // clear both records of actor r4, and bytes +0x3e8, +0x3e9
TAVUN_DECLARE(fn_8c07f47e);  // retarget: records on the current action move to action r5

}  // namespace orvex::gen
