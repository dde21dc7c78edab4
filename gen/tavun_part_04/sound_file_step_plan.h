#pragma once

// Kind-0 step planning and ring fold of the sound-file player: how many blocks a step decodes,
// the decode channel started for one or two channels, the step's accounting and the samples
// written past the ring's end moved back to its start.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04e340);  // start one channel: r5 = blocks
TAVUN_DECLARE(fn_8c04e36c);  // start two channels: r5 = blocks per channel
TAVUN_DECLARE(fn_8c04e3a2);  // plan and start
TAVUN_DECLARE(fn_8c04e45e);  // copy r6 halfwords from r5 to r4
TAVUN_DECLARE(fn_8c04e48c);  // fold two channels: r4 buffer, r5 ring, r6 stride, r7 count
TAVUN_DECLARE(fn_8c04e4c0);  // fold one channel
TAVUN_DECLARE(fn_8c04e4d8);  // account and fold

}  // namespace orvex::gen
