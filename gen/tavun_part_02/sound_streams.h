#pragma once

// Stream slots: the release (channels back to the table, the slot freed) and the part reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c032b94);  // release a stream slot
TAVUN_DECLARE(fn_8c032c90);  // reset the parts of a stream (reports as 0x8c04ca04)

}  // namespace orvex::gen
