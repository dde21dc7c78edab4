#pragma once

// The direct write of projected records as vertex parameter blocks, shared by the projected
// strip drawers: records loaded into fr7..fr1, blocks stored backwards in pre-decrementing
// 64-bit pairs from r1 with FPSCR.SZ set, then flushed with pref.

#include <initializer_list>

#include "gen/fpu.h"
#include "gen/guest.h"

namespace orvex::gen::strip_blocks {

// Pairs of `regs` stored pre-decrementing from r1 (r1 ends at the block's start), `skip`
// bytes left out after the first pair.
inline void store_pairs(Fn& f, std::initializer_list<unsigned> regs, u32 skip = 0) {
    constexpr u32 kSz = 1u << 20;
    f.c.fpscr ^= kSz;
    bool first = true;
    for (unsigned n : regs) {
        f.r[1] -= 8;
        f.fst(n, f.r[1]);
        if (first) f.r[1] -= skip;
        first = false;
    }
    f.c.fpscr ^= kSz;
    f.m.pref(f.r[1]);
}

// The ProjectedVertex at r4 into fr7 (word +0) .. fr1 (word +24), r4 moving on; r5 is
// decremented between the sixth and the seventh load. True while records remain.
inline bool load_record(Fn& f) {
    for (unsigned n = 7; n >= 1; --n) {
        f.c.fr[n] = fpu::from_bits(f.ld32(f.r[4] + 4 * (7 - n)));
        if (n == 2) f.r[5] -= 1;
    }
    f.r[4] += 28;
    return f.r[5] != 0;
}

}  // namespace orvex::gen::strip_blocks
