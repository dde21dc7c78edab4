#pragma once

// The credit display line of the credit monitor: free-play text, the common credit count or
// the two-slot display (one native body with four entry rows inside it).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d586c);  // credit line: r4 BoardSettings copy, r5 CoinState copy
TAVUN_DECLARE(fn_8c0d595c);  // common credit count: r4 CoinState copy
TAVUN_DECLARE(fn_8c0d5ce4);  // two-slot credit display: r4 CoinState copy
TAVUN_DECLARE(fn_8c0d6016);  // entry rows inside the two-slot display, on its frame
TAVUN_DECLARE(fn_8c0d60c0);
TAVUN_DECLARE(fn_8c0d618a);
TAVUN_DECLARE(fn_8c0d61d4);

}  // namespace orvex::gen
