#pragma once

// The sound server layer's start and shutdown, its tick handler and its message hook adaptor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01d7c2);  // message hook adaptor: r5 = text
TAVUN_DECLARE(fn_8c01d7cc);  // tick handler
TAVUN_DECLARE(fn_8c01d7d8);  // start: r0 = the new reference count
TAVUN_DECLARE(fn_8c01d8d4);  // shutdown

}  // namespace orvex::gen
