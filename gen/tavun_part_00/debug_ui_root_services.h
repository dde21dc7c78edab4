#pragma once

// The debug UI root's service layer: message send, post and take, entry points that reach
// parts of the root, the caller-recording heap front ends, default-value records and the
// stack guard check.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01b1ec);  // register command r5 with the shell of the root at [r3]
TAVUN_DECLARE(fn_8c01b1fe);  // unregister command r5 from the shell of the root at [r3]
TAVUN_DECLARE(fn_8c01b20c);  // run command line r4; r0 = the handler's, or -1
TAVUN_DECLARE(fn_8c01b39c);  // post {r4, r5, r6, r7} to the message ring; r0 = 0
TAVUN_DECLARE(fn_8c01b3c2);  // send {r4, r5, r6, r7} now; r0 = the handler's, 0 without a target
TAVUN_DECLARE(fn_8c01b3fa);  // take the oldest posted message into r4; r0 = 1, or 0 when none
TAVUN_DECLARE(fn_8c01b52a);  // r0 = default-value record r4 (0-9), else r4
TAVUN_DECLARE(fn_8c01b634);  // add item r4 to the submenu of the frame menu's entry 1
TAVUN_DECLARE(fn_8c01b65a);  // remove item r4 from that submenu
TAVUN_DECLARE(fn_8c01b67e);  // show the frame's message box (target, caption, text, buttons)
TAVUN_DECLARE(fn_8c01b72c);  // r0 = the root's frame
TAVUN_DECLARE(fn_8c01b750);  // pointer position into r5 (root at [r3])
TAVUN_DECLARE(fn_8c01b75e);  // pointer position from r5 (root at [r3])
TAVUN_DECLARE(fn_8c01b770);  // bring object r4 to the front of the frame's children
TAVUN_DECLARE(fn_8c01b77e);  // give object r4 the input focus
TAVUN_DECLARE(fn_8c01b794);  // returns at once
TAVUN_DECLARE(fn_8c01b798);  // remove object r4 from the frame's children
TAVUN_DECLARE(fn_8c01b7b2);  // r0 = stack guard bits: 1 main stack, 2 second area
TAVUN_DECLARE(fn_8c01b82c);  // allocate r4 bytes, recording the caller; r0 = data or 0
TAVUN_DECLARE(fn_8c01b854);  // resize r4 to r5 bytes, recording the caller; r0 = data or 0

}  // namespace orvex::gen
