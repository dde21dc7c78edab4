#pragma once

// Variant offset tables of a character's data: the sub-table of a variant (or sub-table number)
// in the item, action, computer-opponent and animation tables, and the readers of 6-byte items.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bc7f0);  // r4 selector, r5 sub-table: item_table_40 sub-table
TAVUN_DECLARE(fn_8c0bc848);  // r4 selector, r5 sub-table, r6 item: s16 at +2
TAVUN_DECLARE(fn_8c0bc890);  // r4 selector, r5 sub-table, r6 item, r7 out: s16 at +4, u16 +0 to r7
TAVUN_DECLARE(fn_8c0bc976);  // r4 descriptor, r5 selector, r6 variant: action sub-table
TAVUN_DECLARE(fn_8c0bcb08);  // r4 selector, r6 byte: s8 of param section 3
TAVUN_DECLARE(fn_8c0bcbc8);  // r5 selector, r6 variant: cpu_table_5c sub-table, or 0
TAVUN_DECLARE(fn_8c0bcc3a);  // r4 descriptor, r5 selector, r6 variant: sec4 sub-table, or 0

}  // namespace orvex::gen
