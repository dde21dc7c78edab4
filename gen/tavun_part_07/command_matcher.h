#pragma once

// The command matcher over a fighter's recent input updates and its small helpers: the far
// normal attack check, the input word and the two direction codes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07f724);  // r4 actor, r5 candidate table, r6 count, r7 latest only: result word
TAVUN_DECLARE(fn_8c07ff10);  // r4 actor, r5 button word: 1 far, 0 near
TAVUN_DECLARE(fn_8c07f67e);  // r4 channel: new buttons | held directions
TAVUN_DECLARE(fn_8c07fe74);  // r4 actor: motion direction code 0, 1 or 2
TAVUN_DECLARE(fn_8c07feda);  // r4 input word: direction code 0, 1 or 2

}  // namespace orvex::gen
