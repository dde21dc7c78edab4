#pragma once

// Sound memory-block handles: validation, field getters and setters, the two parameter
// setters and the two callback runners.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c031f78);  // validate the handle r4
TAVUN_DECLARE(fn_8c031fe8);  // run the transfer callback
TAVUN_DECLARE(fn_8c032014);  // run the owner's callback
TAVUN_DECLARE(fn_8c032260);  // get xfer_size
TAVUN_DECLARE(fn_8c0322d8);  // get callback and callback_arg
TAVUN_DECLARE(fn_8c032360);  // get src
TAVUN_DECLARE(fn_8c0323d8);  // get size
TAVUN_DECLARE(fn_8c032450);  // set xfer_callback and xfer_callback_arg
TAVUN_DECLARE(fn_8c032480);  // set the next transfer's parameters
TAVUN_DECLARE(fn_8c032510);  // set state
TAVUN_DECLARE(fn_8c032538);  // set the owner's parameters

}  // namespace orvex::gen
