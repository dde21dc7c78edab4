#pragma once

// The look-ups of a side's linked-actor arrays: PlayerRecord.parent_context (the linked actors'
// own tasks) and PlayerRecord.child_context (their control tasks), six words each, two per team
// slot. Side and slot come from the descriptor's bits 2-3 and 4-5; index bytes are unsigned.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d04b0);  // r4 descriptor, r5 j: parent_context[2 * slot + j]
TAVUN_DECLARE(fn_8c0d0514);  // r4 descriptor, r5 j: that task's ActorRecord, or 0
TAVUN_DECLARE(fn_8c0d05ce);  // r4 descriptor: free child_context entries of the slot, 0-2
TAVUN_DECLARE(fn_8c0d063c);  // r4 descriptor: first free child_context index of the slot
TAVUN_DECLARE(fn_8c0d0c60);  // r4 descriptor, r5 i: parent_context[i]

}  // namespace orvex::gen
