// Projected sprite lines. Projected point: screen x, screen y, depth d = -Z, q = W / d. The
// segment writers put q into the corners' depth words; the near cut moves the nearer end to
// depth 1 with fused multiply-adds.
#include "gen/tavun_part_00/projected_lines.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/sprite_block.h"
#include "gen/units.h"

namespace orvex::gen {

namespace th = ta_header;

namespace {
constexpr u32 kOpenPosition = 0x8c13da38;
constexpr u32 kHalfWidth = 0x8c13dabc;
constexpr u32 kVertexControl = 0x8c014a20;  // program image
constexpr u32 kCutControl = 0xf0000000;
constexpr u32 kSz = 1u << 20;

float word(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

struct End {
    float x, y, d, q;
};
// A projected point, read as two register pairs.
End read_end(Fn& f, u32 a) {
    f.c.fpscr ^= kSz;
    f.fld(0, a);
    f.fld(2, a + 8);
    f.c.fpscr ^= kSz;
    return {f.c.fr[0], f.c.fr[1], f.c.fr[2], f.c.fr[3]};
}

// One uncut segment from the projected points at p and p + 16 at write position `w`.
void write_segment(Fn& f, u32 p, u32 w, u32 control, float h) {
    const End a = read_end(f, p), b = read_end(f, p + 16);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float dx2 = dx * dx;
    f.c.fr[10] = dy * dy + dx2;
    fpu::fsrra(f.c, 10);
    const float r = f.c.fr[10];
    const float nx = (dx * r) * h, ny = (r * dy) * h;
    sprite_block::store(f, w, control, sprite_block::segment(a.x, a.y, a.q, b.x, b.y, b.q, nx, ny));
}
}  // namespace

// r0 the count, r1 the index, fr8-fr11 sx, sy, cx, cy.
TAVUN_FUNCTION(fn_8c0148f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0148f4);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0148f4: goto entry;
    case 0x8c014904: goto point;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 0; k < 4; ++k) fr[8 + k] = word(f, th::kViewBlock + 4 * k);
    r[0] = 0;
    r[1] = 0;
point:
    fr[0] = word(f, r[4]);
    fr[1] = word(f, r[4] + 4);
    fr[2] = word(f, r[4] + 8);
    fr[3] = 1.0f;
    fpu::ftrv(ctx, 0);
    if ((r[1] & 1) == 0) f.st32(r[5] + 16 * (r[1] + 1), r[0]);
    fr[2] = -fr[2];
    if (!(fr[2] > fr[3])) r[0] += 1;
    fr[3] = fr[3] / fr[2];
    fr[0] = ((fr[0] * fr[8]) * fr[3]) + fr[10];
    fr[1] = ((fr[1] * fr[9]) * fr[3]) + fr[11];
    ctx.fpscr ^= kSz;
    f.fst(0, r[5] + 16 * r[1]);
    f.fst(2, r[5] + 16 * r[1] + 8);
    ctx.fpscr ^= kSz;
    r[4] += 12;
    r[1] += 1;
    if (r[1] != r[6]) {
        f.loop_head(0x8c014904);
        goto point;
    }
    return f.rts();
}

// r1 the write position, r2 the control word, fr8 the half-width; r4 walks the segments.
TAVUN_FUNCTION(fn_8c01496c) {
    Fn f(ctx, mem, resume_pc, 0x8c01496c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01496c: goto entry;
    case 0x8c01497c: goto segment;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[8] = word(f, kHalfWidth);
    r[1] = f.ld32(kOpenPosition);
    r[2] = f.ld32(kVertexControl);
segment:
    write_segment(f, r[4], r[1], r[2], ctx.fr[8]);
    f.m.pref(r[4] + 32);
    r[1] += 64;
    r[4] += r[6];
    r[5] -= 1;
    if (r[5] != 0) {
        f.loop_head(0x8c01497c);
        goto segment;
    }
    f.st32(kOpenPosition, r[1]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c014a28) {
    Fn f(ctx, mem, resume_pc, 0x8c014a28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014a28: goto entry;
    case 0x8c014a42: goto done;
    case 0x8c014a52: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (1.0f > word(f, r[4] + 8)) {
        if (1.0f > word(f, r[4] + 24)) goto done;
        f.call(0x8c014af8, fn_8c014af8, 0x8c014a42);
        goto done;
    }
    if (1.0f > word(f, r[4] + 24)) {
        f.call(0x8c014af8, fn_8c014af8, 0x8c014a52);
        goto done;
    }
    r[1] = f.ld32(kOpenPosition);
    write_segment(f, r[4], r[1], f.ld32(kVertexControl), word(f, kHalfWidth));
    f.st32(kOpenPosition, r[1] + 64);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// A leaf: both ends un-projected, the nearer one moved to depth 1, both projected again.
TAVUN_FUNCTION(fn_8c014af8) {
    Fn f(ctx, mem, resume_pc, 0x8c014af8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014af8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    {
        End a = read_end(f, r[4]), b = read_end(f, r[4] + 16);
        const u32 w = f.ld32(kOpenPosition);
        const u32 v = th::kViewBlock;
        const float sx = word(f, v), sy = word(f, v + 4), cx = word(f, v + 8), cy = word(f, v + 12);
        const float isx = word(f, v + 16), isy = word(f, v + 20);
        float ax = ((a.x - cx) * a.d) * isx, ay = ((a.y - cy) * a.d) * isy;
        float bx = ((b.x - cx) * b.d) * isx, by = ((b.y - cy) * b.d) * isy;
        if (a.d > 1.0f) {
            const float t = (1.0f - b.d) / (a.d - b.d);
            bx = std::fmaf(t, ax - bx, bx);
            by = std::fmaf(t, ay - by, by);
            b.q = 1.0f;
        } else {
            const float t = (1.0f - a.d) / (b.d - a.d);
            ax = std::fmaf(t, bx - ax, ax);
            ay = std::fmaf(t, by - ay, ay);
            a.q = 1.0f;
        }
        const float xa = std::fmaf(sx, ax * a.q, cx), ya = std::fmaf(sy, ay * a.q, cy);
        const float xb = std::fmaf(sx, bx * b.q, cx), yb = std::fmaf(sy, by * b.q, cy);
        const float dx = xb - xa, dy = yb - ya;
        ctx.fr[10] = std::fmaf(dx, dx, dy * dy);
        fpu::fsrra(ctx, 10);
        const float h = word(f, kHalfWidth);
        const float nx = (h * dx) * ctx.fr[10], ny = (h * dy) * ctx.fr[10];
        sprite_block::store(f, w, kCutControl, sprite_block::segment(xa, ya, a.q, xb, yb, b.q, nx, ny));
        f.st32(kOpenPosition, w + 64);
    }
    return f.rts();
}

namespace {
// The entry points: r14 the scratch buffer, r13 the point count, r12 the segment index.
template <u32 Self, bool Pairs>
void lines(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kStride = Pairs ? 32 : 16;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x14: goto projected;
    case Self + 0x24: goto segment;
    case Self + 0x30: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = f.ld32(th::kPointScratch);
    r[13] = r[5];
    r[6] = r[5];
    r[5] = r[14];
    f.call(0x8c0148f4, fn_8c0148f4, Self + 0x14);
projected:
    r[1] = Pairs ? u32(s32(r[13]) >> 1) : r[13] - 1;  // the segments
    if (r[0] == 0) {
        r[4] = r[14];
        r[5] = r[1];
        r[6] = kStride;
        ctx.pr = f.pop();
        r[12] = f.pop();
        r[13] = f.pop();
        r[14] = f.pop();
        f.jump(0x8c01496c, fn_8c01496c);
        return;
    }
    if (s32(r[0]) >= s32(r[13])) goto done;
    r[12] = 0;
segment:
    r[4] = r[14] + kStride * r[12];
    f.call(0x8c014a28, fn_8c014a28, Self + 0x30);
drawn:
    r[12] += 1;
    if (r[12] != (Pairs ? u32(s32(r[13]) >> 1) : r[13] - 1)) {
        f.loop_head(Self + 0x24);
        goto segment;
    }
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c014c2c) { lines<0x8c014c2c, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c014c72) { lines<0x8c014c72, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0148f4, fn_8c0148f4, 0x8c014964),
    TAVUN_ROW(0x8c01496c, fn_8c01496c, 0x8c014a14),
    TAVUN_ROW(0x8c014a28, fn_8c014a28, 0x8c014ae8),
    TAVUN_ROW(0x8c014af8, fn_8c014af8, 0x8c014c2c),
    TAVUN_ROW(0x8c014c2c, fn_8c014c2c, 0x8c014c72),
    TAVUN_ROW(0x8c014c72, fn_8c014c72, 0x8c014cb8),
};

}  // namespace orvex::gen
