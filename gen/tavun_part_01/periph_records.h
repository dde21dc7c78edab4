#pragma once

// The game's 24 peripheral records (buttons in the chosen polarity, edges, triggers with press
// and release thresholds, sticks, capabilities and name) refreshed once a frame from the
// peripheral service, and the thin wrappers over the light-gun and Maple settings.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c020e78);  // stop of the 12-byte peripheral table
TAVUN_DECLARE(fn_8c020ef4);  // table reset, two work areas
TAVUN_DECLARE(fn_8c020fe4);  // table reset, four-argument form
TAVUN_DECLARE(fn_8c0210d8);  // record reset
TAVUN_DECLARE(fn_8c021170);  // condition decode
TAVUN_DECLARE(fn_8c021360);  // capability mask form
TAVUN_DECLARE(fn_8c0213ac);  // capability read
TAVUN_DECLARE(fn_8c021434);  // per-frame refresh entry
TAVUN_DECLARE(fn_8c02144c);  // refresh of all 24 records
TAVUN_DECLARE(fn_8c021582);  // record address
TAVUN_DECLARE(fn_8c0215a4);  // shutdown
TAVUN_DECLARE(fn_8c021604);  // Maple device record of a slot
TAVUN_DECLARE(fn_8c021628);  // Maple setting 0 = r4
TAVUN_DECLARE(fn_8c021640);  // Maple setting 0
TAVUN_DECLARE(fn_8c021680);  // light gun on
TAVUN_DECLARE(fn_8c0216be);  // light gun off
TAVUN_DECLARE(fn_8c0216fc);  // light-gun port mask
TAVUN_DECLARE(fn_8c021718);  // beam position
TAVUN_DECLARE(fn_8c021738);  // flash colour = r4
TAVUN_DECLARE(fn_8c021750);  // flash colour
TAVUN_DECLARE(fn_8c021770);  // latched gun port word
TAVUN_DECLARE(fn_8c0217a4);  // gun request for a slot
TAVUN_DECLARE(fn_8c021800);  // gun poll hook
TAVUN_DECLARE(fn_8c02181c);  // button-combination test

}  // namespace orvex::gen
