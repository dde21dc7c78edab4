#pragma once

// The fighter gauge step: the runner, the intakes of health (with the knock-out), health limit,
// stun and guard, the stun intake block of the per-frame control, and the five regeneration
// timers. Each takes the ActorRecord in r4.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c076f10);  // the gauge step: the eleven members in their fixed order
TAVUN_DECLARE(fn_8c076f60);  // health intake and knock-out
TAVUN_DECLARE(fn_8c0770f8);  // empty member
TAVUN_DECLARE(fn_8c077108);  // standby health regeneration
TAVUN_DECLARE(fn_8c07720e);  // health limit intake
TAVUN_DECLARE(fn_8c07731a);  // health limit drift
TAVUN_DECLARE(fn_8c0773f8);  // stun intake block (per-frame control)
TAVUN_DECLARE(fn_8c0774c8);  // stun intake
TAVUN_DECLARE(fn_8c0775c8);  // stun regeneration
TAVUN_DECLARE(fn_8c07768c);  // guard intake
TAVUN_DECLARE(fn_8c07775a);  // guard regeneration
TAVUN_DECLARE(fn_8c07782e);  // empty member
TAVUN_DECLARE(fn_8c077838);  // tag gauge refill

}  // namespace orvex::gen
