#pragma once

// Action-script opcodes 0xA02F to 0xA033: a signal to a linked actor, the end of an object's
// script, a byte for the owner, status bits started on the actor or its opponent, and the
// vertical position from a bottom limit.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0995ee);  // 0xA02F: first pass: linked actor w0's signal_f2 = w1
TAVUN_DECLARE(fn_8c099654);  // 0xA030: end for the object classes
TAVUN_DECLARE(fn_8c099684);  // 0xA031: script_byte_f7 = w0, action_flags_498 bit 6 (owner)
TAVUN_DECLARE(fn_8c099704);  // 0xA032: first pass: start status bits w0 | w1 << 16
TAVUN_DECLARE(fn_8c0997cc);  // 0xA033: y = bottom limit + scaled w1

}  // namespace orvex::gen
