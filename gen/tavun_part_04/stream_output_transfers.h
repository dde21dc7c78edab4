#pragma once

// The stream output's buffer transfers: the transfer and channel-done operations, the sample and
// 32-byte writers through the memory-block handles, the sound-RAM reader and an empty routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04d910);  // sample writer: r5 channel, r6 position, r7 source, @r15 count
TAVUN_DECLARE(fn_8c04d9b8);  // 32-byte writer: r5 channel, r6 position, r7 source
TAVUN_DECLARE(fn_8c04da42);  // returns at once
TAVUN_DECLARE(fn_8c04da46);  // transfer (with the guard copy at position 0)
TAVUN_DECLARE(fn_8c04da96);  // r0 = transfer state of channel r5's sample handle
TAVUN_DECLARE(fn_8c04dae0);  // reader: r5 channel, r6 destination, r7 position, @r15 count

}  // namespace orvex::gen
