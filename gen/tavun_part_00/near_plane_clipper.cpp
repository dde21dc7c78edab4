// Near-plane triangle clipper (one plane, d = near limit, over the closed polygon A, B, C).
// Frame: r14..r8 and fr15..fr12 pushed, then a 356-byte local area L at r15: scratch words
// from L+0, the output records O0-O3 from L+84 (28 bytes each), the clip vertices A, B, C and
// a copy of A from L+196 (40 bytes each). During the walk r8 = the previous corner P, r9 = the
// current corner, r10 = records written, fr8 = n, fr9 = 1/n, fr10 and fr11 = the scales times
// 1/n, fr12 and fr13 = the X and Y offsets.
#include "gen/tavun_part_00/near_plane_clipper.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kViewBlock = 0x8c13d60c;
constexpr u32 kNearLimit = 0x8c13d640;
constexpr u32 kLocal = 356;
constexpr u32 kOutput = 84;
constexpr u32 kRing = 196;
constexpr u32 kClipSize = 40;
constexpr u32 kRecord = 28;
// Clip vertex words.
constexpr u32 kX = 0, kY = 4, kQ = 8, kXp = 12, kYp = 16, kD = 20, kU = 24, kV = 28, kBase = 32,
              kOffset = 36;

float ld_f(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void st_f(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }

// fma(t, c - p, p), as the multiply-accumulate forms it (one rounding).
float lerp(float t, float p, float c) { return std::fmaf(t, c - p, p); }

// Channel-wise colour interpolation; `scratch` and `used` receive the current corner's channel
// and the interpolated value (red, green, blue in their words, alpha in `alpha`).
u32 lerp_colour(Fn& f, float t, u32 p, u32 c, const u32 (&scratch)[3], const u32 (&used)[3],
                u32 alpha) {
    u32 out = 0;
    for (u32 ch = 0; ch < 4; ++ch) {
        const u32 shift = 24 - 8 * ch;  // alpha, red, green, blue
        const float pc = float((p >> shift) & 0xff), cc = float((c >> shift) & 0xff);
        const float v = lerp(t, pc, cc);
        if (ch == 0) {
            st_f(f, f.r[15] + alpha, v);
        } else {
            st_f(f, f.r[15] + scratch[ch - 1], cc);
            st_f(f, f.r[15] + used[ch - 1], v);
        }
        out |= fpu::ftrc_value(v) << shift;
    }
    return out;
}

// The clip vertex at `cv` from the record `rec`, top word first.
void fill_clip_vertex(Fn& f, u32 cv, u32 rec, float x_off, float y_off, float sx_inv,
                      float sy_inv) {
    f.st32(cv + kOffset, f.ld32(rec + 0));
    f.st32(cv + kBase, f.ld32(rec + 4));
    f.st32(cv + kV, f.ld32(rec + 8));
    f.st32(cv + kU, f.ld32(rec + 12));
    const float q = ld_f(f, rec + 16);
    const float d = 1.0f / q;
    st_f(f, cv + kD, d);
    const float sy = ld_f(f, rec + 20), sx = ld_f(f, rec + 24);
    st_f(f, cv + kYp, ((sy - y_off) * d) * sy_inv);
    st_f(f, cv + kXp, ((sx - x_off) * d) * sx_inv);
    st_f(f, cv + kQ, q);
    st_f(f, cv + kY, sy);
    st_f(f, cv + kX, sx);
}

// A record appended at the output cursor, top word first.
void append(Fn& f, u32 x, u32 y, u32 q, u32 u, u32 v, u32 base, u32 offset) {
    const u32 rec = f.r[15] + kOutput + kRecord * f.r[10];
    f.st32(rec + 24, x);
    f.st32(rec + 20, y);
    f.st32(rec + 16, q);
    f.st32(rec + 12, u);
    f.st32(rec + 8, v);
    f.st32(rec + 4, base);
    f.st32(rec + 0, offset);
    f.r[10] += 1;
}

// The block of output record `n` at r7, top word first, then pref; r7 moves on.
void emit(Fn& f, u32 n, u32 control) {
    const u32 rec = f.r[15] + kOutput + kRecord * n;
    const u32 p = f.r[7];
    for (u32 w = 0; w < 7; ++w) f.st32(p + 28 - 4 * w, f.ld32(rec + 4 * w));
    f.st32(p, control);
    f.m.pref(p);
    f.r[7] = p + 32;
}
}  // namespace

TAVUN_FUNCTION(fn_8c0159f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0159f4);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0159f4: goto entry;
    case 0x8c015b2c: goto edge;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    for (int n = 15; n >= 12; --n) f.push(fpu::bits(fr[n]));
    r[15] -= kLocal;
    {
        const float sy = ld_f(f, kViewBlock + 4);
        const float sx_inv = ld_f(f, kViewBlock + 16);
        const float sy_inv = ld_f(f, kViewBlock + 20);
        fr[12] = ld_f(f, kViewBlock + 8);
        const float sx = ld_f(f, kViewBlock + 0);
        fr[13] = ld_f(f, kViewBlock + 12);
        const u32 ring = r[15] + kRing;
        fill_clip_vertex(f, ring, r[4], fr[12], fr[13], sx_inv, sy_inv);
        fill_clip_vertex(f, ring + kClipSize, r[5], fr[12], fr[13], sx_inv, sy_inv);
        fill_clip_vertex(f, ring + 2 * kClipSize, r[6], fr[12], fr[13], sx_inv, sy_inv);
        for (int w = 9; w >= 0; --w)
            f.st32(ring + 3 * kClipSize + 4 * u32(w), f.ld32(ring + 4 * u32(w)));
        fr[8] = ld_f(f, kNearLimit);
        fr[9] = 1.0f / fr[8];
        fr[10] = sx * fr[9];
        fr[11] = sy * fr[9];
        f.st32(r[15] + 44, r[15] + kLocal);
        r[8] = ring;
        r[9] = ring + kClipSize;
        r[10] = 0;
    }
edge: {
    const u32 P = r[8], C = r[9];
    f.st32(r[15] + 8, f.ld32(C + kV));
    f.st32(r[15] + 4, f.ld32(C + kU));
    f.st32(r[15] + 0, f.ld32(C + kD));
    f.st32(r[15] + 40, f.ld32(C + kYp));
    f.st32(r[15] + 36, f.ld32(C + kXp));
    const float pd = ld_f(f, P + kD), cd = ld_f(f, C + kD);
    const bool p_beyond = pd > fr[8], c_beyond = cd > fr[8];
    if (p_beyond != c_beyond) {
        const float t = (fr[8] - pd) / (cd - pd);
        const float xi = lerp(t, ld_f(f, P + kXp), ld_f(f, C + kXp));
        st_f(f, r[15] + 64, xi);
        const float yi = lerp(t, ld_f(f, P + kYp), ld_f(f, C + kYp));
        const float ui = lerp(t, ld_f(f, P + kU), ld_f(f, C + kU));
        const float vi = lerp(t, ld_f(f, P + kV), ld_f(f, C + kV));
        const u32 base = lerp_colour(f, t, f.ld32(P + kBase), f.ld32(C + kBase), {28, 20, 12},
                                     {76, 68, 48}, 56);
        const u32 offset = lerp_colour(f, t, f.ld32(P + kOffset), f.ld32(C + kOffset),
                                       {32, 24, 16}, {80, 72, 52}, 60);
        append(f, fpu::bits(std::fmaf(xi, fr[10], fr[12])), fpu::bits(std::fmaf(yi, fr[11], fr[13])),
               fpu::bits(fr[9]), fpu::bits(ui), fpu::bits(vi), base, offset);
    }
    if (c_beyond) {
        append(f, f.ld32(C + kX), f.ld32(C + kY), f.ld32(C + kQ), f.ld32(C + kU), f.ld32(C + kV),
               f.ld32(C + kBase), f.ld32(C + kOffset));
    }
    r[8] = C;
    r[9] = C + kClipSize;
}
    if (r[9] < f.ld32(r[15] + 44)) {
        f.loop_head(0x8c015b2c);
        goto edge;
    }
    emit(f, 0, 0xe0000000);
    emit(f, 1, 0xe0000000);
    if (r[10] == 4) {
        emit(f, 3, 0xe0000000);
        emit(f, 2, 0xf0000000);
    } else {
        emit(f, 2, 0xf0000000);
    }
    r[0] = r[7];
    r[15] += kLocal;
    for (int n = 12; n <= 15; ++n) fr[n] = fpu::from_bits(f.pop());
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0159f4, fn_8c0159f4, 0x8c016080),
};

}  // namespace orvex::gen
