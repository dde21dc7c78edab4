#pragma once

// The pending sub-state of an actor: initialise, set, clear and the per-object run.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c078f80);  // run: the sub-state's palette code into cell 2, then the countdown
TAVUN_DECLARE(fn_8c079108);  // initialise: +0x4f8, +0x4fa, +0x4f6 = 0
TAVUN_DECLARE(fn_8c079130);  // clear: +0x4f8, +0x4f6 = 0
TAVUN_DECLARE(fn_8c07914e);  // set: +0x4f8 = r5, +0x4f6 = r6

}  // namespace orvex::gen
