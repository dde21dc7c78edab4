#pragma once

// The computer opponent's random pick from a list of action bytes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e51ec);  // r4 fighter, r5 action list: r0 = the picked byte, sign-extended

}  // namespace orvex::gen
