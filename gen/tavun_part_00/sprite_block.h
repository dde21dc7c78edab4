#pragma once

// The sprite vertex parameter of a sprite line: control word, corners A, B, C with depths and
// D's x and y, written at `w` as two 32-byte blocks of register pairs (FPSCR.SZ set around
// each block), each sent with pref; +48 to +60 are not written.

#include "gen/fpu.h"
#include "gen/guest.h"

namespace orvex::gen::sprite_block {

struct Corners {
    float ax, ay, az, bx, by, bz, cx, cy, cz, dx, dy;
};

inline void store(Fn& f, u32 w, u32 control, const Corners& k) {
    constexpr u32 kSz = 1u << 20;
    const float first[8] = {fpu::from_bits(control), k.ax, k.ay, k.az, k.bx, k.by, k.bz, k.cx};
    const float second[4] = {k.cy, k.cz, k.dx, k.dy};
    for (unsigned n = 0; n < 8; ++n) f.c.fr[n] = first[n];
    f.c.fpscr ^= kSz;
    for (unsigned n = 0; n < 4; ++n) f.fst(2 * n, w + 8 * n);
    f.c.fpscr ^= kSz;
    f.m.pref(w);
    for (unsigned n = 0; n < 4; ++n) f.c.fr[n] = second[n];
    f.c.fpscr ^= kSz;
    for (unsigned n = 0; n < 2; ++n) f.fst(2 * n, w + 32 + 8 * n);
    f.c.fpscr ^= kSz;
    f.m.pref(w + 32);
}

// Corners of the segment from (ax, ay) to (bx, by) offset by (nx, ny), A at depth az and B, C
// at depth bz.
inline Corners segment(float ax, float ay, float az, float bx, float by, float bz, float nx, float ny) {
    return {ax + ny, ay - nx, az, bx + ny, by - nx, bz, bx - ny, by + nx, bz, ax - ny, ay + nx};
}

}  // namespace orvex::gen::sprite_block
