// Matrix stack and point transforms. Matrices move as pairs of words (the even register at the
// lower address), so SZ is clear again on return; products go through FIPR and FTRV.
#include "gen/tavun_part_00/matrix_stack.h"

#include "gen/fpu.h"
#include "gen/records/matrix_stack.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/units.h"

namespace orvex::gen {

namespace ms = matrix_stack;

namespace {
// XF0-XF15 from the 16 words at `at`, in eight pair loads.
void load_xmtrx(Fn& f, u32 at) {
    for (u32 k = 0; k < 16; ++k) f.c.xf[k] = fpu::from_bits(f.ld32(at + 4 * k));
}
// Row i of the matrix at `at` into fr0-fr3.
void load_row(Fn& f, u32 at, u32 i) {
    for (u32 j = 0; j < 4; ++j) f.c.fr[j] = fpu::from_bits(f.ld32(at + 16 * j + 4 * i));
}
}  // namespace

// Initialise: slots from the first 32-byte boundary in the buffer, whole slots only; r14 keeps
// the base across the word copy of the default matrix into slot 0.
TAVUN_FUNCTION(fn_8c01324c) {
    Fn f(ctx, mem, resume_pc, 0x8c01324c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01324c: goto entry;
    case 0x8c013290: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = (r[4] + 31) & ~31u;
    r[1] = (r[4] + r[5] * ms::kSlotSize - r[14]) & ~(ms::kSlotSize - 1);
    f.st32_gbr(ms::kBottom, r[14]);
    f.st32_gbr(ms::kTop, r[14]);
    f.st32_gbr(ms::kLimit, r[14] + r[1] - ms::kSlotSize);
    r[4] = r[14];
    r[5] = ms::kDefaultMatrix;
    r[6] = 16;
    f.call(0x8c022b14, fn_8c022b14, 0x8c013290);
copied:
    load_xmtrx(f, r[14]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pop: the top slot into XMTRX and top lowered, unless top = bottom (r0 = 0).
TAVUN_FUNCTION(fn_8c013188) {
    Fn f(ctx, mem, resume_pc, 0x8c013188);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013188: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32_gbr(ms::kBottom);
    r[2] = f.ld32_gbr(ms::kTop);
    r[0] = 0;
    if (r[1] == r[2]) return f.rts();
    load_xmtrx(f, r[2]);
    r[2] -= ms::kSlotSize;
    f.st32_gbr(ms::kTop, r[2]);
    r[0] = 1;
    return f.rts();
}

// Push: top raised first, both cache lines of the new slot allocated (MOVCA.L writes each
// line's address into its first word), then XMTRX stored pair by pair from the slot's end.
TAVUN_FUNCTION(fn_8c0131b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0131b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0131b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32_gbr(ms::kLimit);
    r[2] = f.ld32_gbr(ms::kTop);
    r[0] = 0;
    if (r[1] == r[2]) return f.rts();
    r[2] += ms::kSlotSize;
    f.st32_gbr(ms::kTop, r[2]);
    f.st32(r[2], r[2]);
    f.st32(r[2] + 32, r[2] + 32);
    for (int p = 7; p >= 0; --p) {
        f.st32(r[2] + 8 * u32(p), fpu::bits(ctx.xf[2 * p]));
        f.st32(r[2] + 8 * u32(p) + 4, fpu::bits(ctx.xf[2 * p + 1]));
    }
    r[0] = 1;
    return f.rts();
}

// Reset: XMTRX from the default matrix, or the default copied to r4 through fr0-fr7, eight
// words at a time.
TAVUN_FUNCTION(fn_8c013454) {
    Fn f(ctx, mem, resume_pc, 0x8c013454);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013454: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = ms::kDefaultMatrix;
    if (r[4] == 0) {
        load_xmtrx(f, r[5]);
        return f.rts();
    }
    for (u32 half = 0; half < 64; half += 32) {
        for (u32 k = 0; k < 8; ++k) ctx.fr[k] = fpu::from_bits(f.ld32(r[5] + half + 4 * k));
        for (u32 k = 0; k < 8; ++k) f.st32(r[4] + half + 4 * k, fpu::bits(ctx.fr[k]));
    }
    return f.rts();
}

// Translate: column 3 = M x (tx, ty, tz, 1); in memory row by row, each row's inner product
// stored over its own column-3 element.
TAVUN_FUNCTION(fn_8c0133ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0133ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0133ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[7] = 1.0f;
    if (r[4] == 0) {
        fpu::ftrv(ctx, 4);
        for (u32 i = 0; i < 4; ++i) ctx.xf[12 + i] = ctx.fr[4 + i];
        return f.rts();
    }
    for (u32 i = 0; i < 4; ++i) {
        load_row(f, r[4], i);
        fpu::fipr(ctx, 4, 0);
        f.st32(r[4] + 48 + 4 * i, fpu::bits(ctx.fr[3]));
    }
    return f.rts();
}

// Rotate about z: columns 0 and 1 become M x (c, s, 0, 0) and M x (-s, c, 0, 0). A matrix in
// memory is multiplied through XMTRX with XF0-XF7 saved in fr8-fr15 (fr12-fr15 on the stack),
// so XMTRX and fr12-fr15 are as before on return.
TAVUN_FUNCTION(fn_8c0132b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0132b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0132b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fpul = r[5] & 0xffff;
    sh4::fsca(ctx, 2);  // fr2 = s, fr3 = c
    ctx.fr[0] = ctx.fr[3];
    ctx.fr[1] = ctx.fr[2];
    ctx.fr[4] = ctx.fr[2];
    fpu::fneg(ctx, 4);
    ctx.fr[5] = ctx.fr[3];
    ctx.fr[2] = ctx.fr[3] = ctx.fr[6] = ctx.fr[7] = 0.0f;
    if (r[4] == 0) {
        fpu::ftrv(ctx, 0);
        fpu::ftrv(ctx, 4);
        for (u32 k = 0; k < 8; ++k) ctx.xf[k] = ctx.fr[k];
        return f.rts();
    }
    for (u32 k = 12; k < 16; ++k) f.push(fpu::bits(ctx.fr[k]));
    for (u32 k = 0; k < 8; ++k) ctx.fr[8 + k] = ctx.xf[k];
    for (u32 k = 0; k < 8; ++k) ctx.xf[k] = fpu::from_bits(f.ld32(r[4] + 4 * k));
    fpu::ftrv(ctx, 0);
    fpu::ftrv(ctx, 4);
    for (int k = 7; k >= 0; --k) f.st32(r[4] + 4 * u32(k), fpu::bits(ctx.fr[k]));
    for (u32 k = 0; k < 8; ++k) ctx.xf[k] = ctx.fr[8 + k];
    for (int k = 15; k >= 12; --k) ctx.fr[k] = fpu::from_bits(f.pop());
    return f.rts();
}

// Scale: columns 0, 1 and 2 by sx, sy and sz; the translation column is kept.
TAVUN_FUNCTION(fn_8c01334c) {
    Fn f(ctx, mem, resume_pc, 0x8c01334c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01334c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 0; k < 12; ++k) {
        const float s = ctx.fr[4 + k / 4];
        if (r[4] == 0) {
            ctx.xf[k] *= s;
        } else {
            f.st32(r[4] + 4 * k, fpu::bits(fpu::from_bits(f.ld32(r[4] + 4 * k)) * s));
        }
    }
    return f.rts();
}

// Point transform: the first three components of M x (x, y, z, 1) at r6; the fourth is not
// written.
TAVUN_FUNCTION(fn_8c0131f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0131f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0131f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 0; k < 3; ++k) ctx.fr[4 + k] = fpu::from_bits(f.ld32(r[5] + 4 * k));
    ctx.fr[7] = 1.0f;
    if (r[4] == 0) {
        fpu::ftrv(ctx, 4);
        for (u32 i = 0; i < 3; ++i) f.st32(r[6] + 4 * i, fpu::bits(ctx.fr[4 + i]));
        return f.rts();
    }
    for (u32 i = 0; i < 3; ++i) {
        load_row(f, r[4], i);
        fpu::fipr(ctx, 4, 0);
        f.st32(r[6] + 4 * i, fpu::bits(ctx.fr[3]));
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c013188, fn_8c013188, 0x8c0131b4),
    TAVUN_ROW(0x8c0131b8, fn_8c0131b8, 0x8c0131ea),
    TAVUN_ROW(0x8c0131f0, fn_8c0131f0, 0x8c013248),
    TAVUN_ROW(0x8c01324c, fn_8c01324c, 0x8c0132a6),
    TAVUN_ROW(0x8c0132b0, fn_8c0132b0, 0x8c013346),
    TAVUN_ROW(0x8c01334c, fn_8c01334c, 0x8c0133e6),
    TAVUN_ROW(0x8c0133ec, fn_8c0133ec, 0x8c01344e),
    TAVUN_ROW(0x8c013454, fn_8c013454, 0x8c0134ba),
};

}  // namespace orvex::gen
