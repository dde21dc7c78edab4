#pragma once

// Action-script opcodes 0xA055 and 0xA056: signals on where the owner stands along the acting
// actor's facing, with the tested range drawn as a debug outline.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09b250);  // 0xA055: signal w0 when the owner's x lies between x and x +- d
TAVUN_DECLARE(fn_8c09b3f4);  // 0xA056: signal w0 when the owner stands d or more ahead

}  // namespace orvex::gen
