#pragma once

// The box pair step of collision phase 2 and its two reaction-table dispatches.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b28dc);  // r4, r5 box indices of the two parties: both tables, then contact
TAVUN_DECLARE(fn_8c0b299c);  // r4 first kind, r5 first type, r6 hit param: first table
TAVUN_DECLARE(fn_8c0b2af8);  // r4 first kind, r5 first type, r6 second type: second table

}  // namespace orvex::gen
