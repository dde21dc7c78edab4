#pragma once

// The per-frame actor post-update, the status-bit step entry and the finishing class record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c075952);  // r4 actor: the status-bit step; r0 as it leaves it
TAVUN_DECLARE(fn_8c075974);  // r4 actor: PlayerRecord.b2b of its side from the action class
TAVUN_DECLARE(fn_8c076808);  // r4 actor: side gauges (controlled actors), stage check, box steps

}  // namespace orvex::gen
