#pragma once

// Button command routines of the computer opponent: (r4 kind or class offset, r5 fighter). When
// the act word is set they enter a command without buttons, then one with buttons, on the
// fighter's input channel, and re-arm the countdown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e79fc);  // r4 kind: hands over to fn_8c0e7bf0
TAVUN_DECLARE(fn_8c0e7a14);  // r4 kind: the second kind table (gauge-dependent kind 3)
TAVUN_DECLARE(fn_8c0e7bf0);  // r4 kind: the first kind table
TAVUN_DECLARE(fn_8c0e7d7e);  // r4 class offset: one of five buttons, with direction 6 from 6 on

}  // namespace orvex::gen
