#pragma once

// Board flash programming (byte program, sector erase, block write) and the daily log kept in
// two flash blocks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fbbd8);  // program byte r5 at r4; r0 = 1 when it reads back
TAVUN_DECLARE(fn_8c0fbd72);  // the same, through a second entry
TAVUN_DECLARE(fn_8c0fbc5e);  // erase sector r4 (0-4)
TAVUN_DECLARE(fn_8c0fbdac);  // erase the sector of block r4
TAVUN_DECLARE(fn_8c0fbe2c);  // write block r4 from the work record r5
TAVUN_DECLARE(fn_8c0fbc4a);  // r0 = the byte at r4
TAVUN_DECLARE(fn_8c0fbd90);  // the same, through a second entry

TAVUN_DECLARE(fn_8c0fc09e);  // the daily log cycle
TAVUN_DECLARE(fn_8c0fbe8c);  // format a new log from the work record r4
TAVUN_DECLARE(fn_8c0fbf38);  // update the log for today
TAVUN_DECLARE(fn_8c0fbde4);  // r0 = today's date word

}  // namespace orvex::gen
