#pragma once

// The sound stream table: slots joining an input buffer, a stream player and channel buffers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c034360);  // initialise the player table and clear the slots
TAVUN_DECLARE(fn_8c034374);  // clear the slots
TAVUN_DECLARE(fn_8c03437e);  // reset the playback fields of the slot r4; r0 = 0
TAVUN_DECLARE(fn_8c0343a0);  // create: r4 input, r5 channels, r6 channel buffers; r0 = slot
TAVUN_DECLARE(fn_8c0344a0);  // release the slot r4 (0: nothing)
TAVUN_DECLARE(fn_8c0344d4);  // r0 = state
TAVUN_DECLARE(fn_8c0344d8);  // input = r5
TAVUN_DECLARE(fn_8c0344e8);  // request limit = r5
TAVUN_DECLARE(fn_8c0344ec);  // start; r0 = 1
TAVUN_DECLARE(fn_8c034502);  // stop; r0 = 0
TAVUN_DECLARE(fn_8c03451c);  // header step
TAVUN_DECLARE(fn_8c034608);  // output callback: r5 position, r6 count, r7 samples to the mark
TAVUN_DECLARE(fn_8c0346ac);  // chunk preparation
TAVUN_DECLARE(fn_8c03479e);  // chunk completion
TAVUN_DECLARE(fn_8c0348e0);  // playing step
TAVUN_DECLARE(fn_8c03491a);  // slot step
TAVUN_DECLARE(fn_8c034968);  // walk of the slots in use

}  // namespace orvex::gen
