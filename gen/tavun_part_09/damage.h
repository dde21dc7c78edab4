#pragma once

// The damage of a hit: the scaled health parameter and the guard and stun bases of the
// attacker's hit parameters, the receiver and damage bucket scales, the health, guard and stun
// amounts, and two accessors (signed maximum, team resource word).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a500c);  // r4 selector, r5 status bits, r6 record, r7 kind: scaled parameter
TAVUN_DECLARE(fn_8c0a5148);  // r4 selector, r5 record: guard base
TAVUN_DECLARE(fn_8c0a5190);  // r4 selector, r5 record, r6 kind: stun base
TAVUN_DECLARE(fn_8c0a522c);  // r4 descriptor, r5 selector, r6 record: receiver scale in fr0
TAVUN_DECLARE(fn_8c0a52ca);  // r4 descriptor: damage bucket scale in fr0
TAVUN_DECLARE(fn_8c0a5378);  // damage effect (r4-r7 and four stacked words)
TAVUN_DECLARE(fn_8c0a5464);  // guard damage (the same arguments)
TAVUN_DECLARE(fn_8c0a54e8);  // stun damage (the same arguments)
TAVUN_DECLARE(fn_8c0a557c);  // r4, r5: the larger signed halfword
TAVUN_DECLARE(fn_8c0a5a50);  // r4 side, r5 index: PlayerRecord.team_resource word

}  // namespace orvex::gen
