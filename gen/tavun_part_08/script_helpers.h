#pragma once

// The three routines the action-script opcode handlers share.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c097d08);  // set signal: r4 = ActorRecord, r5 = value (0xffff: finish); r0 = 1
TAVUN_DECLARE(fn_8c097d4c);  // call script routine r5 with r4; r0 = 1
TAVUN_DECLARE(fn_8c097d7c);  // compare r4 with r5 (signed) by operator code r6; r0 = 0 or 1

}  // namespace orvex::gen
