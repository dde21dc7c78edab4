#pragma once

// The selection routines' random draw: FPUL = FTRC(FLOAT(r0) x the f32 constant at `scale`) on
// DR0/DR2 (FR0/FR2 in single precision), following FPSCR.PR as the guest code does.

#include "gen/fpu.h"
#include "gen/guest.h"

namespace orvex::gen {

inline void scaled_random(Fn& f, u32 scale) {
    f.c.fpul = f.r[0];
    fpu::float_(f.c, 0);
    f.c.fr[2] = fpu::from_bits(f.ld32(scale));
    fpu::fmul(f.c, 2, 0);
    fpu::ftrc(f.c, 0);
}

}  // namespace orvex::gen
