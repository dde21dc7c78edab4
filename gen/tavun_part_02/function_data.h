#pragma once

// The peripheral API's function-data look-up (the data word of one function in a unit's table)
// and its seven decoders, each unpacking one function's data word into the caller's record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03b9c0);  // r4 table, r5 function code: the data word's address, or 0
TAVUN_DECLARE(fn_8c03ba38);  // code 1 into the u32 at r4 (table r5): 0, or -1
TAVUN_DECLARE(fn_8c03ba90);  // code 2 into a 10-byte record
TAVUN_DECLARE(fn_8c03bb0c);  // code 0x10 into a u32
TAVUN_DECLARE(fn_8c03bb64);  // code 4 into an 8-byte record
TAVUN_DECLARE(fn_8c03bbe8);  // code 8 into four bytes
TAVUN_DECLARE(fn_8c03bc3a);  // code 0x20 into a u32
TAVUN_DECLARE(fn_8c03bc92);  // code 0x100 into two u32

}  // namespace orvex::gen
