#pragma once

// An actor's contact state block: its reset, the flag clears of the animation interpreter, the
// two contact lock countdowns and the box mode dispatchers with their eight handlers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b18a4);  // r4 box block: clears bit 0 of the contact flags
TAVUN_DECLARE(fn_8c0b18c0);  // r4 box block: clears bits 1-2 of the contact flags
TAVUN_DECLARE(fn_8c0b18f4);  // r4 ActorRecord: contact state block to its start state
TAVUN_DECLARE(fn_8c0b1a16);  // r4 ActorRecord: counts contact_lock_39a down
TAVUN_DECLARE(fn_8c0b1a64);  // r4 ActorRecord: counts contact_lock_39c down
TAVUN_DECLARE(fn_8c0b1ab4);  // r4 ActorRecord: box mode handler picked by active_box_mask
TAVUN_DECLARE(fn_8c0b1b00);  // box mode handlers of bits 1-2: leave, clear, set 2, set 2 clear 1
TAVUN_DECLARE(fn_8c0b1b1e);
TAVUN_DECLARE(fn_8c0b1b44);
TAVUN_DECLARE(fn_8c0b1b64);
TAVUN_DECLARE(fn_8c0b1b94);  // r4 ActorRecord: box mode handler picked by box_select_3a1
TAVUN_DECLARE(fn_8c0b1be0);  // box mode handlers of bits 8-9: leave, clear, set 9, set 9 clear 8
TAVUN_DECLARE(fn_8c0b1bfe);
TAVUN_DECLARE(fn_8c0b1c24);
TAVUN_DECLARE(fn_8c0b1c46);

}  // namespace orvex::gen
