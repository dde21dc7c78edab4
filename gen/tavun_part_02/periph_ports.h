#pragma once

// The peripheral API's access to unit and port records and the input-system stop.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03b422);  // input-system stop
TAVUN_DECLARE(fn_8c03b524);  // UnitStatusRecord of unit r4
TAVUN_DECLARE(fn_8c03b544);  // MaplePortRecord of unit r4
TAVUN_DECLARE(fn_8c03b56c);  // MaplePortEntry of port r4
TAVUN_DECLARE(fn_8c03b590);  // 1 when unit r4's completed ticket is r5
TAVUN_DECLARE(fn_8c03b964);  // driver identification words into @r4, @r5
TAVUN_DECLARE(fn_8c03b97e);  // unit r4's change flag
TAVUN_DECLARE(fn_8c03b9a4);  // acknowledge unit r4's change flag

}  // namespace orvex::gen
