#pragma once

// The game start-up routine, the frame step, the saved records with their loader, saver and
// defaults, and the debug pause check.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05aff8);  // debug pause check
TAVUN_DECLARE(fn_8c05b18c);  // game start-up
TAVUN_DECLARE(fn_8c05b404);  // first step of the leave road
TAVUN_DECLARE(fn_8c05b40e);  // frame step
TAVUN_DECLARE(fn_8c05b4d8);  // record load
TAVUN_DECLARE(fn_8c05b5a4);  // record save
TAVUN_DECLARE(fn_8c05b668);  // record reset callback
TAVUN_DECLARE(fn_8c05b68c);  // saves records 3 and 4
TAVUN_DECLARE(fn_8c05b6a8);  // record 3 defaults
TAVUN_DECLARE(fn_8c05b6e6);  // record 4 defaults
TAVUN_DECLARE(fn_8c05b748);  // record 1 defaults
TAVUN_DECLARE(fn_8c05b7e8);  // record 2 defaults

}  // namespace orvex::gen
