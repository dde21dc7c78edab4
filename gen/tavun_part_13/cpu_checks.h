#pragma once

// The computer opponent's reaction and threat checks: each answers 1 when it took the frame over.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e2b00);  // r4 fighter: reaction check on the rising flags of both fighters
TAVUN_DECLARE(fn_8c0e2cc8);  // r4 fighter: threat check (objects in front, the opponent side)
TAVUN_DECLARE(fn_8c0e3004);  // r4 kind, r5 fighter, r6 task, r7 found flag: object in front
TAVUN_DECLARE(fn_8c0e30d0);  // r4 fighter, r5 object: threat reaction

}  // namespace orvex::gen
