#pragma once

// Player join and player-state services: the join commit, drops, the later states, per-player
// counters and the per-frame reporting of state changes to the board.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c095568);  // join commit
TAVUN_DECLARE(fn_8c0956e4);  // drop player r4
TAVUN_DECLARE(fn_8c0955ca);  // drop every player below player_count
TAVUN_DECLARE(fn_8c095718);  // player r4 to state 2
TAVUN_DECLARE(fn_8c095732);  // player r4 to state 3
TAVUN_DECLARE(fn_8c095600);  // players in the game to state 2
TAVUN_DECLARE(fn_8c095668);  // players in the game to state 3
TAVUN_DECLARE(fn_8c095324);  // count for player r4 while in the game
TAVUN_DECLARE(fn_8c09535c);  // flags of the other players in the game
TAVUN_DECLARE(fn_8c095398);  // join counting and state reporting
TAVUN_DECLARE(fn_8c0952da);  // states remembered as reported

}  // namespace orvex::gen
