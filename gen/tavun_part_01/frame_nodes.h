#pragma once

// Frame nodes on the list side: opening a node for a frame, closing each pass's lists (and in
// direct mode queuing them to the TA), the list capacity check, the TA restart between passes,
// closing the frame, and the completion callbacks of a pass's and a frame's final list.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02848e);  // final-list callback of a frame: r4 = descriptor; r0 = 0
TAVUN_DECLARE(fn_8c02857e);  // opens a node: r4 = list build record, r5 = direct mode; r0 = 0
TAVUN_DECLARE(fn_8c02878c);  // TA restart for the next pass: r4 = list build record
TAVUN_DECLARE(fn_8c028860);  // capacity check: r5 = node, r6 = pass, r7 = list type; r0 = 0
TAVUN_DECLARE(fn_8c028920);  // final-list callback of a pass: r4 = descriptor; r0 = 0
TAVUN_DECLARE(fn_8c02894a);  // closes the lists of the current pass: r4 = list build record
TAVUN_DECLARE(fn_8c028c14);  // r0 = 1 when a frame can open now (a context slot in direct mode)
TAVUN_DECLARE(fn_8c028c88);  // closes the open node: r4 = target kind, r5 = shown, r6 = dither,
                             // r7 = target record; r0 = its sequence number

}  // namespace orvex::gen
