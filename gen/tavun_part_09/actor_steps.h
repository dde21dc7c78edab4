#pragma once

// Actor state-entry routines (reached through the slot state tables) and the fixed call
// sequences of an actor object's per-frame routine.

#include "gen/guest.h"

namespace orvex::gen {

// State entries: r4 = ActorRecord.
TAVUN_DECLARE(fn_8c0aa4a8);  // sets action_flags_494 bit 27
TAVUN_DECLARE(fn_8c0aa4c8);  // form A: clears bit 27 and state bits 9-10, clears the countdown
TAVUN_DECLARE(fn_8c0aa50c);
TAVUN_DECLARE(fn_8c0aa550);
TAVUN_DECLARE(fn_8c0aa594);
TAVUN_DECLARE(fn_8c0aa5d8);  // form B: clears bit 27, clears the countdown
TAVUN_DECLARE(fn_8c0aa60c);
TAVUN_DECLARE(fn_8c0aa650);
TAVUN_DECLARE(fn_8c0aa694);
TAVUN_DECLARE(fn_8c0aa6d8);
TAVUN_DECLARE(fn_8c0aa71c);
TAVUN_DECLARE(fn_8c0aa760);
TAVUN_DECLARE(fn_8c0aa7a4);
TAVUN_DECLARE(fn_8c0aa7e8);
TAVUN_DECLARE(fn_8c0aa82c);  // form B

// Per-frame pieces.
TAVUN_DECLARE(fn_8c0aac9c);  // r4 = actor, r5 = task: the animation part
TAVUN_DECLARE(fn_8c0aad10);  // r4 = object: registers it; r0 of the registration
TAVUN_DECLARE(fn_8c0aad2c);  // r4 = actor: post-update, status bits, contact, sub-state

}  // namespace orvex::gen
