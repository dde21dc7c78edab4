#pragma once

// Stack frame and random-draw steps shared by the computer opponent's translated routines.

#include "gen/fpu.h"
#include "gen/guest.h"

namespace orvex::gen::cpu {

// pr pushed, then a frame of `size` bytes opened; and the matching epilogue.
inline void open_frame(Fn& f, u32 size) {
    f.push(f.c.pr);
    f.r[15] -= size;
}
inline void close_frame(Fn& f, u32 size) {
    f.r[15] += size;
    f.c.pr = f.pop();
}
// ftrc(float(rand) * K) in the current precision: rand in r0, K the f32 at `scale` in the
// routine's own code.
inline u32 scaled_draw(Fn& f, u32 scale) {
    f.c.fpul = f.r[0];
    fpu::float_(f.c, 1);
    f.c.fr[2] = fpu::from_bits(f.ld32(scale));
    fpu::fmul(f.c, 2, 1);
    fpu::ftrc(f.c, 1);
    return f.c.fpul;
}

}  // namespace orvex::gen::cpu
