// Point rotation about a pivot: the output is cleared first, the six sines and cosines are kept
// in the frame, then the difference from the pivot is rotated about x, y and z in single
// precision (the FMAC sums rounded once) and the pivot added back through the output.
#include "gen/tavun_part_12/point_rotation.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kAngleScale = 0x8c0d1488;  // f32: caller's unit to 65536 per turn
constexpr u32 kSine = 0x8c013518, kCosine = 0x8c0134c0;

// Angle j of the triple at r12, scaled and truncated: r4 = its low 16 bits.
void angle_to_r4(Fn& f, u32 j) {
    f.c.fpul = f.ld32(f.r[12] + 4 * j);
    fpu::float_(f.c, 2);
    f.c.fr[3] = fpu::from_bits(f.ld32(kAngleScale));
    fpu::fmul(f.c, 3, 2);
    fpu::ftrc(f.c, 2);
    f.r[4] = f.c.fpul & 0xffff;
}
float word(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
}  // namespace

// Pushes r14 (pivot), r13 (point), r12 (angles), r11 (output) and pr; a 24-byte frame holds
// s0, c0, s1, c1, s2, c2 from +0.
TAVUN_FUNCTION(fn_8c0d130c) {
    constexpr u32 kSin0 = 0x8c0d1360, kCos0 = 0x8c0d1374, kSin1 = 0x8c0d1388,
                  kCos1 = 0x8c0d139c, kSin2 = 0x8c0d13b0, kCos2 = 0x8c0d13c4;
    Fn f(ctx, mem, resume_pc, 0x8c0d130c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d130c: goto entry;
    case kSin0: goto sin0;
    case kCos0: goto cos0;
    case kSin1: goto sin1;
    case kCos1: goto cos1;
    case kSin2: goto sin2;
    case kCos2: goto cos2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 24;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.st32(r[11], 0);
    f.st32(r[11] + 4, 0);
    f.st32(r[11] + 8, 0);
    angle_to_r4(f, 0);
    f.call(kSine, fn_8c013518, kSin0);
sin0:
    f.st32(r[15] + 0, fpu::bits(ctx.fr[0]));
    angle_to_r4(f, 0);
    f.call(kCosine, fn_8c0134c0, kCos0);
cos0:
    f.st32(r[15] + 4, fpu::bits(ctx.fr[0]));
    angle_to_r4(f, 1);
    f.call(kSine, fn_8c013518, kSin1);
sin1:
    f.st32(r[15] + 8, fpu::bits(ctx.fr[0]));
    angle_to_r4(f, 1);
    f.call(kCosine, fn_8c0134c0, kCos1);
cos1:
    f.st32(r[15] + 12, fpu::bits(ctx.fr[0]));
    angle_to_r4(f, 2);
    f.call(kSine, fn_8c013518, kSin2);
sin2:
    f.st32(r[15] + 16, fpu::bits(ctx.fr[0]));
    angle_to_r4(f, 2);
    f.call(kCosine, fn_8c0134c0, kCos2);
cos2: {
    f.st32(r[15] + 20, fpu::bits(ctx.fr[0]));
    // No call or poll follows: the arithmetic works on locals.
    const float s0 = word(f, r[15]), c0 = word(f, r[15] + 4), s1 = word(f, r[15] + 8),
                c1 = word(f, r[15] + 12), s2 = word(f, r[15] + 16), c2 = word(f, r[15] + 20);
    const float dx = word(f, r[13]) - word(f, r[14]);
    const float dy = word(f, r[13] + 4) - word(f, r[14] + 4);
    const float dz = word(f, r[13] + 8) - word(f, r[14] + 8);
    const float x1 = dx;
    const float y1p = dy * c0, y1q = dz * s0;
    const float y1 = y1p - y1q;
    const float z1 = std::fmaf(s0, dy, dz * c0);
    const float y2 = y1;
    const float x2 = std::fmaf(s1, z1, x1 * c1);
    const float z2p = z1 * c1, z2q = x1 * s1;
    const float z2 = z2p - z2q;
    const float x3p = x2 * c2, x3q = y2 * s2;
    const float x3 = x3p - x3q;
    const float y3 = std::fmaf(s2, x2, y2 * c2);
    f.st32(r[11], fpu::bits(x3));
    f.st32(r[11] + 4, fpu::bits(y3));
    f.st32(r[11] + 8, fpu::bits(z2));
    for (u32 k = 0; k < 12; k += 4) f.st32(r[11] + k, fpu::bits(word(f, r[11] + k) + word(f, r[14] + k)));
}
    r[15] += 24;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d130c, fn_8c0d130c, 0x8c0d158c),
};

}  // namespace orvex::gen
