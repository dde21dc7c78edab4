#pragma once

// Read-modify-write of a 32-bit flag word as the guest does it: one load, one store at the
// function's own pc, the new value left in r1.

#include "gen/guest.h"

namespace orvex::gen {

inline void or_flag_word(Fn& f, u32 a, u32 bits) {
    f.r[1] = f.ld32(a) | bits;
    f.st32(a, f.r[1]);
}

}  // namespace orvex::gen
