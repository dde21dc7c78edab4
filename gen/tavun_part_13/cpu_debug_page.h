#pragma once

// The computer opponent's debug page: fifteen pages of debug text about a computer fighter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e322e);  // r4 page, r5 fighter, r6 second actor: one page and the skill tail

}  // namespace orvex::gen
