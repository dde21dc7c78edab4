#pragma once

// The score tally of scene 0x308: which side is tallied and the tally of one side.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d2dfa);  // tallies the side(s) tally_side_selector names
TAVUN_DECLARE(fn_8c0d2b24);  // tally of side r4 into score_tally

}  // namespace orvex::gen
