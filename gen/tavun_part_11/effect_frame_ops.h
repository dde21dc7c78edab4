#pragma once

// The frame steps of an effect actor and the small program operations that set its animation,
// set a wait counter and wait (while busy, for the animation's end, for the owner, a count).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bf42c);  // r5 actor, r6 task: animate, flush the queued calls; r0 = 0x80
TAVUN_DECLARE(fn_8c0bf4ac);  // r5 actor: register, post-update, contact, sub-state; r0 = 0x80
TAVUN_DECLARE(fn_8c0bf4f8);  // op: stay while busy, then 0x81
TAVUN_DECLARE(fn_8c0bf52c);  // op: request the animation of operand byte 1; 2
TAVUN_DECLARE(fn_8c0bf564);  // op: stay while busy or until the animation has run out
TAVUN_DECLARE(fn_8c0bf5c4);  // op: stay until the owner's action flag 0x20 is set
TAVUN_DECLARE(fn_8c0bf600);  // op: stay until the owner's animation mark
TAVUN_DECLARE(fn_8c0bfd30);  // op: countdown_266 = operand byte 1; 2
TAVUN_DECLARE(fn_8c0bfe20);  // op: countdown_266 - 1; stay while it is not negative

}  // namespace orvex::gen
