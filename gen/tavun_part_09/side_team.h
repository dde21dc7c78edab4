#pragma once

// The side team tasks of a fight: their record, signal collection, slot state changes, and the
// barrier that moves both sides to their next step together.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0aa854);  // r4 = SideTeamRecord, r5 = side: fills the record
TAVUN_DECLARE(fn_8c0aa934);  // r4 = SideTeamRecord: collects the slot actors' signals
TAVUN_DECLARE(fn_8c0aaa50);  // r4 = SideTeamRecord: applies the pending slot states
TAVUN_DECLARE(fn_8c0aab68);  // r4 = side team task: reports its side ready
TAVUN_DECLARE(fn_8c0aabe0);  // step barrier

}  // namespace orvex::gen
