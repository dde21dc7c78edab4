#pragma once

// Top-ten placement of the players' results and the player outcome code.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cecec);  // joined players in the score table; side_bits bit 0
TAVUN_DECLARE(fn_8c0ced80);  // joined players in the record table; side_bits bit 1
TAVUN_DECLARE(fn_8c0cee14);  // player r4 in the score table, marked
TAVUN_DECLARE(fn_8c0ceec4);  // player r4 in the record table, marked
TAVUN_DECLARE(fn_8c0cef3c);  // player r4: outcome code 1-5

}  // namespace orvex::gen
