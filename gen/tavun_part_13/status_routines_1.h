#pragma once

// The first forty status routines (r4 actor, r5 status bit), reached through the status start,
// step and end tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dcb70);
TAVUN_DECLARE(fn_8c0dcb86);
TAVUN_DECLARE(fn_8c0dcbce);
TAVUN_DECLARE(fn_8c0dcbf8);
TAVUN_DECLARE(fn_8c0dcc16);
TAVUN_DECLARE(fn_8c0dcc7a);
TAVUN_DECLARE(fn_8c0dccdc);
TAVUN_DECLARE(fn_8c0dcd0c);
TAVUN_DECLARE(fn_8c0dcd70);
TAVUN_DECLARE(fn_8c0dcda0);
TAVUN_DECLARE(fn_8c0dcdd0);
TAVUN_DECLARE(fn_8c0dce5c);
TAVUN_DECLARE(fn_8c0dced0);
TAVUN_DECLARE(fn_8c0dcf28);
TAVUN_DECLARE(fn_8c0dcf70);
TAVUN_DECLARE(fn_8c0dcfa8);
TAVUN_DECLARE(fn_8c0dcfca);
TAVUN_DECLARE(fn_8c0dd010);
TAVUN_DECLARE(fn_8c0dd048);
TAVUN_DECLARE(fn_8c0dd066);
TAVUN_DECLARE(fn_8c0dd0ae);
TAVUN_DECLARE(fn_8c0dd0ce);
TAVUN_DECLARE(fn_8c0dd0e4);
TAVUN_DECLARE(fn_8c0dd12a);
TAVUN_DECLARE(fn_8c0dd14a);
TAVUN_DECLARE(fn_8c0dd160);
TAVUN_DECLARE(fn_8c0dd1a6);
TAVUN_DECLARE(fn_8c0dd1c6);
TAVUN_DECLARE(fn_8c0dd1dc);
TAVUN_DECLARE(fn_8c0dd222);
TAVUN_DECLARE(fn_8c0dd242);
TAVUN_DECLARE(fn_8c0dd258);
TAVUN_DECLARE(fn_8c0dd29e);
TAVUN_DECLARE(fn_8c0dd2be);
TAVUN_DECLARE(fn_8c0dd2d4);
TAVUN_DECLARE(fn_8c0dd31a);
TAVUN_DECLARE(fn_8c0dd344);
TAVUN_DECLARE(fn_8c0dd362);
TAVUN_DECLARE(fn_8c0dd3aa);
TAVUN_DECLARE(fn_8c0dd3d4);

}  // namespace orvex::gen
