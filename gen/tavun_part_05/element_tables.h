#pragma once

// The element manager's tables: look-ups by group and element number, the reset, the group
// registrations and release, and the initialisation of slots and depth records.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c060abc);  // r4 = group; r0 = its first record number
TAVUN_DECLARE(fn_8c060ad8);  // r4 = element, r5 = group; r0 = its ElementSlot
TAVUN_DECLARE(fn_8c060b10);  // r4 = element, r5 = group; r0 = its ElementRecord
TAVUN_DECLARE(fn_8c060b48);  // reset of the records and groups
TAVUN_DECLARE(fn_8c060bf8);  // group registration with the drawing tables as arguments
TAVUN_DECLARE(fn_8c060d00);  // group registration from a block holding its drawing tables
TAVUN_DECLARE(fn_8c060e54);  // group release
TAVUN_DECLARE(fn_8c060f2c);  // release of every record's data block word
TAVUN_DECLARE(fn_8c060f7c);  // r4 = group; r0 = its first depth record number
TAVUN_DECLARE(fn_8c060f94);  // r4 = ElementSlot: cleared, no signal
TAVUN_DECLARE(fn_8c060fc8);  // r4 = ElementParam: freed
TAVUN_DECLARE(fn_8c060ff2);  // initialisation of every slot and depth record

}  // namespace orvex::gen
