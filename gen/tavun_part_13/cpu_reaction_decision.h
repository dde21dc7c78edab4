#pragma once

// The computer opponent's decision whether and how to react to another actor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e42d4);  // r4 fighter, r5 other actor: r0 = 1 settled, 0 not

}  // namespace orvex::gen
