#pragma once

// Entry of a basic command on a computer-controlled input channel.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08111c);  // r4 channel, r5 basic command, r6 buttons, r7 duration: r0 = 1

}  // namespace orvex::gen
