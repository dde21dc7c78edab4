#pragma once

// Stopping sounds: a stream object's stop (or rebuild), one channel or stream slot, every owned
// sound, and every owned sound but stream slot 0 and class-1 sounds.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a0648);  // stream stop: r4 stream object
TAVUN_DECLARE(fn_8c0a082e);  // single stop: r4 kind (0 channel, else stream slot), r5 index
TAVUN_DECLARE(fn_8c0a0906);  // stop all owned sounds
TAVUN_DECLARE(fn_8c0a09b8);  // stop owned sounds except stream slot 0 and class 1, deleting their tasks

}  // namespace orvex::gen
