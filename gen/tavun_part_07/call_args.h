#pragma once

// The four register arguments of a guest call, r4 to r7, set in one step.

#include "gen/guest.h"

namespace orvex::gen {

inline void call_args(Fn& f, u32 r4, u32 r5, u32 r6, u32 r7) {
    f.r[4] = r4;
    f.r[5] = r5;
    f.r[6] = r6;
    f.r[7] = r7;
}

}  // namespace orvex::gen
