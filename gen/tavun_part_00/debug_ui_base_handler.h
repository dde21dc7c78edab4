#pragma once

// The base debug UI object's message handler: each message code to its event operation, the
// visibility, enabled, popup and context-menu rules, a notification to the frame, and the draw
// pass on to the children.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c017058);  // on_message (object, message); r0 = 0
TAVUN_DECLARE(fn_8c0173c0);  // base event operation: notifies 0x100c {object, argument1}; r0 = 0

}  // namespace orvex::gen
