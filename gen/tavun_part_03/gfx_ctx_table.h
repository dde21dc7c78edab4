#pragma once

// The render-context table: its start-up and driver node routines, the reset, context
// allocation, initialisation and release, the two tile orders of the table header, and the
// pool of render register records that allocated contexts own.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0459c0);  // r0 = r4 = T = 1 when r4 is the table; r5 = the table
TAVUN_DECLARE(fn_8c0459ca);  // column-major tile order of the tile map record r4; r0 = row
TAVUN_DECLARE(fn_8c0459e4);  // row-major tile order of the tile map record r4; r0 = row
TAVUN_DECLARE(fn_8c0459fe);  // node detach: resets the table named by node +8
TAVUN_DECLARE(fn_8c045a60);  // node attach: installs the detach routine, resets the table
TAVUN_DECLARE(fn_8c045a9e);  // table start-up: names the table at @r4, attaches its node
TAVUN_DECLARE(fn_8c045ab8);  // context r4 initialised: area r5, size r6, scaling flag r7
TAVUN_DECLARE(fn_8c045b40);  // allocation: table r4, out word r5, area r6, size r7, flag @r15
TAVUN_DECLARE(fn_8c045c00);  // release of context r5 of table r4
TAVUN_DECLARE(fn_8c0536a0);  // r0 = 1 when r4 starts one of the eight register records
TAVUN_DECLARE(fn_8c0536c2);  // register record of table r4 into the word at r5
TAVUN_DECLARE(fn_8c05375c);  // register record r4 released

}  // namespace orvex::gen
