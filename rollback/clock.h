// The library's millisecond clock and its source of session magics.
#pragma once

#include <cstdint>

namespace Roll {

// Milliseconds of the monotonic clock (or of the clock installed with roll_set_clock).
uint64_t TimeSinceEpoch();

// A session magic from the system's strong random source, never 0.
uint16_t DrawSessionMagic();

}  // namespace Roll
