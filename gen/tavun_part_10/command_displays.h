#pragma once

// The fight's command list and input history debug displays.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bb05c);  // both displays, each under its debug flag

}  // namespace orvex::gen
