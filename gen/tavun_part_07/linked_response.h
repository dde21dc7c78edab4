#pragma once

// A fighter's response to the buffered command of the actor linked to it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c080a6c);  // r4 actor: 288 when it responds, else 0x0000ffff

}  // namespace orvex::gen
