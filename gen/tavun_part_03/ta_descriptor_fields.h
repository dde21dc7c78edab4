#pragma once

// Transfer descriptor fields set by their owners: the TA list fill, the owner's word, and the
// two TA overflow hooks of the descriptor pool.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c043e40);            // r4 = 0 or 1, r5 = hook: r0 = 0; other r4: 0xeeee
TAVUN_DECLARE(gfx_ta_desc_set_list);   // r4 = descriptor, r5 = the owner's word; r0 kept
TAVUN_DECLARE(fn_8c043ea4);            // r4 = descriptor: r0 = the owner's word
TAVUN_DECLARE(gfx_ta_list_desc_init);  // r4 = descriptor, r5-r7 and two stack words; r0 = 0

}  // namespace orvex::gen
