#pragma once

// Steps shared by the stage creators and the object drawing on their frames' locals.

#include "gen/fpu.h"
#include "gen/guest.h"

namespace orvex::gen::stage_locals {

// An anchor or offset record {u8 bits, s16 x, s16 y} at r15 + `at`.
inline void point(Fn& f, u32 at, u32 bits, u32 x, u32 y) {
    f.st8(f.r[15] + at, bits);
    f.st16(f.r[15] + at + 2, x);
    f.st16(f.r[15] + at + 4, y);
}

// fr n = (float) the u16 at `a`.
inline void float_u16(Fn& f, unsigned n, u32 a) {
    f.c.fpul = f.ld16(a) & 0xffff;
    fpu::float_(f.c, n);
}

}  // namespace orvex::gen::stage_locals
