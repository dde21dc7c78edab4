#pragma once

// The board menus' hook handlers: a hook slot holds a guest routine address or 0.

#include "gen/guest.h"

namespace orvex::gen {

// When the word at `slot` is nonzero, reads it again and calls the routine there (return address
// `ret`) and answers true; answers false without a call when it is 0.
inline bool call_hook(Fn& f, u32 slot, u32 ret) {
    if (f.ld32(slot) == 0) return false;
    f.r[1] = f.ld32(slot);
    f.call_reg(f.r[1], ret);
    return true;
}

}  // namespace orvex::gen
