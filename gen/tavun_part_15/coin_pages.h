#pragma once

// The coin settings editor pages, their shared helpers and the screen's text-list routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fa70e);  // text list r4, count r5; board class read per item
TAVUN_DECLARE(fn_8c0fa7b8);  // free-play page
TAVUN_DECLARE(fn_8c0fa868);  // page S12: separate slot settings, set A
TAVUN_DECLARE(fn_8c0fac2c);  // page C12: one setting for all slots, set A
TAVUN_DECLARE(fn_8c0fae5e);  // page S17: separate slot settings, set B
TAVUN_DECLARE(fn_8c0fb1c0);  // page C17: one setting for all slots, set B
TAVUN_DECLARE(fn_8c0fb3c8);  // r0 = 1 when the settings equal the copy taken at the screen's start
TAVUN_DECLARE(fn_8c0fb4b4);  // clears the pool's coins and credits and the slots' coins
TAVUN_DECLARE(fn_8c0fb508);  // slot_layout to the next value its mask allows

}  // namespace orvex::gen
