#pragma once

// Action-script opcodes 0xA085 to 0xA088: accumulator changes of the own or opposing fighter,
// placement of a linked actor beside the owner, and requests 9 and 10.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09ce90);  // 0xA085: accumulator w0 of a fighter += w1 on timing w2
TAVUN_DECLARE(fn_8c09d024);  // 0xA086: first pass: linked actor w0 placed at the owner + offset
TAVUN_DECLARE(fn_8c09d164);  // 0xA087: request 10 with parameter w0
TAVUN_DECLARE(fn_8c09d19c);  // 0xA088: request 9 with parameter w0

}  // namespace orvex::gen
