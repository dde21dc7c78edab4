#pragma once

// The command-list interpreter of the scene programs, the restart command, the routine that
// leaves a scene program and the scene services beside it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d66d0);  // interpreter: r4 record; r0 = the entry it stopped on
TAVUN_DECLARE(fn_8c0d64fc);  // restart command: back to list_start
TAVUN_DECLARE(fn_8c0d6666);  // leave the scene program
TAVUN_DECLARE(fn_8c0d6634);  // delete the scene drawing task in slot 65
TAVUN_DECLARE(fn_8c0d6614);  // r4 record: byte_bd := the player byte
TAVUN_DECLARE(fn_8c0d651e);  // command: stop a slot's sound
TAVUN_DECLARE(fn_8c0d6580);  // command: mark a scene object (bit 0x04)
TAVUN_DECLARE(fn_8c0d65dc);  // command: unmark the record's scene object

}  // namespace orvex::gen
