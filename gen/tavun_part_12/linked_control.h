#pragma once

// The control tasks of linked actors: free, attached and countdown states, and the contact
// response.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d0c98);  // r4 actor: contact records into hit bookkeeping and reactions
TAVUN_DECLARE(fn_8c0d0ed0);  // control task r4: free state
TAVUN_DECLARE(fn_8c0d1064);  // control task r4: attached state
TAVUN_DECLARE(fn_8c0d1194);  // control task r4: countdown state

}  // namespace orvex::gen
