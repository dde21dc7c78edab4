// Gouraud strips with packed colours. Blocks are filled end first with paired stores (FPSCR.SZ
// set around them: +24/+28, +8/+12, +0/+4) and sent with pref.
#include "gen/tavun_part_00/gouraud_strips.h"

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/near_plane_split.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/tavun_part_01/ta_headers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace th = ta_header;

namespace {
constexpr u32 kOpenPosition = 0x8c13da38;
constexpr u32 kOpaqueMode = 0x80002, kTranslucentMode = 0x2100002;
constexpr u32 kClipStrip = 0x8c014ecc;  // near-plane clipping: r0 = the end address
constexpr u32 kSz = 1u << 20;

// The block at r1 from fr0 (control word), fr1 X, fr2 Y, fr3 q, fr6 colour, fr7 the word at +28.
void store_block(Fn& f) {
    f.c.fpscr ^= kSz;
    f.fst(6, f.r[1] + 24);
    f.fst(2, f.r[1] + 8);
    f.fst(0, f.r[1]);
    f.c.fpscr ^= kSz;
    f.m.pref(f.r[1]);
}
float word(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

// Begin with r14 = true for the translucent list: mode word, then the header writer.
template <u32 Self>
void begin(Ctx& ctx, Memory& mem, u32 resume_pc, bool translucent_when_one) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x12: goto folded;
    case Self + 0x1a: goto written;
    case Self + 0x1e: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = translucent_when_one ? r[4] == 1 : r[4] != 0;
    r[4] = r[14] ? kTranslucentMode : kOpaqueMode;
    f.call(0x8c023f88, fn_8c023f88, Self + 0x12);
folded:
    if (r[14]) f.call(0x8c023a0a, fn_8c023a0a, Self + 0x1a);
    else f.call(0x8c0239d8, fn_8c0239d8, Self + 0x1e);
written:
    f.st32(kOpenPosition, r[0]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c014cd8) { begin<0x8c014cd8>(ctx, mem, resume_pc, false); }
TAVUN_FUNCTION(fn_8c015478) { begin<0x8c015478>(ctx, mem, resume_pc, true); }

TAVUN_FUNCTION(fn_8c014d06) {
    Fn f(ctx, mem, resume_pc, 0x8c014d06);
    switch (f.at()) {
    case 0x8c014d06: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = f.ld32(kOpenPosition);
    return f.jump(0x8c023f3e, fn_8c023f3e);
}

// r6 the vertex word, r7 the end-of-strip word, r1 the block, r5 the blocks still to follow.
TAVUN_FUNCTION(fn_8c014d2c) {
    Fn f(ctx, mem, resume_pc, 0x8c014d2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014d2c: goto entry;
    case 0x8c014d40: goto vertex;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld32(0x8c014d78);
    r[7] = f.ld32(0x8c014d7c);
    r[2] = f.ld32(0x8c014d80);
    r[1] = f.ld32(r[2]);
    r[5] -= 1;
vertex:
    ctx.fr[1] = word(f, r[4]);
    ctx.fr[2] = word(f, r[4] + 4);
    ctx.fr[3] = word(f, r[4] + 8);
    ctx.fr[6] = word(f, r[4] + 12);
    ctx.fr[7] = fpu::from_bits(r[7]);
    ctx.fr[0] = fpu::from_bits(r[5] == 0 ? r[7] : r[6]);
    store_block(f);
    r[4] += 16;
    r[1] += 32;
    if (r[5] != 0) {
        r[5] -= 1;
        f.loop_head(0x8c014d40);
        goto vertex;
    }
    f.st32(f.ld32(0x8c014d80), r[1]);
    return f.rts();
}

// fr12 far, fr13 near (both saved); r0 the result; each record is stored backwards from
// r6 + 16: X, Y, q, colour.
TAVUN_FUNCTION(fn_8c014e74) {
    Fn f(ctx, mem, resume_pc, 0x8c014e74);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c014e74: goto entry;
    case 0x8c014e86: goto vertex;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(fpu::bits(fr[13]));
    f.push(fpu::bits(fr[12]));
    fr[12] = word(f, th::kFarDistance);
    fr[13] = word(f, th::kNearDistance);
    r[0] = 0;
vertex:
    fr[0] = word(f, r[4]);
    fr[1] = word(f, r[4] + 4);
    fr[2] = word(f, r[4] + 8);
    fr[3] = 1.0f;
    fpu::ftrv(ctx, 0);
    r[3] = f.ld32(r[4] + 12);
    fpu::fneg(ctx, 2);
    fpu::fcmp_gt(ctx, 12, 2);
    fpu::fdiv(ctx, 2, 3);
    if (ctx.t) {
        r[0] = u32(-1);
        goto done;
    }
    fpu::fcmp_gt(ctx, 13, 2);
    if (!ctx.t) r[0] = 1;
    fpu::fmul(ctx, 4, 0);
    fpu::fmul(ctx, 3, 0);
    fpu::fadd(ctx, 6, 0);
    fpu::fmul(ctx, 5, 1);
    fpu::fmul(ctx, 3, 1);
    fpu::fadd(ctx, 7, 1);
    f.st32(r[6] + 12, fpu::bits(fr[0]));
    f.st32(r[6] + 8, fpu::bits(fr[1]));
    f.st32(r[6] + 4, fpu::bits(fr[3]));
    f.st32(r[6], r[3]);
    r[6] += 16;
    r[4] += 16;
    r[5] -= 1;
    if (r[5] != 0) {
        f.loop_head(0x8c014e86);
        goto vertex;
    }
done:
    fr[12] = fpu::from_bits(f.pop());
    fr[13] = fpu::from_bits(f.pop());
    return f.rts();
}

// r11 the count, r10 the list flag, r9 the write address, r8 the projection's result; the
// direct path walks the scratch buffer with r2 and the blocks with r1, r3 counting.
TAVUN_FUNCTION(fn_8c014d88) {
    Fn f(ctx, mem, resume_pc, 0x8c014d88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014d88: goto entry;
    case 0x8c014dae: goto projected;
    case 0x8c014dc0: goto folded;
    case 0x8c014dca: goto written;
    case 0x8c014dce: goto written;
    case 0x8c014dd8: goto direct;
    case 0x8c014e1a: goto clipped;
    case 0x8c014e24: goto committed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(r[8]);
    f.push(ctx.pr);
    r[11] = r[5];
    r[10] = r[6];
    for (u32 k = 0; k < 4; ++k) ctx.fr[4 + k] = word(f, th::kViewBlock + 4 * k);
    r[6] = f.ld32(th::kPointScratch);
    f.call(0x8c014e74, fn_8c014e74, 0x8c014dae);
projected:
    if (s32(r[0]) < 0) goto done;
    r[8] = r[0];
    r[4] = r[10] == 0 ? kOpaqueMode : kTranslucentMode;
    f.call(0x8c023f88, fn_8c023f88, 0x8c014dc0);
folded:
    if (r[10] == 0) f.call(0x8c0239d8, fn_8c0239d8, 0x8c014dca);
    else f.call(0x8c023a0a, fn_8c023a0a, 0x8c014dce);
written:
    r[9] = r[0];
    if (r[8] != 0) {
        r[4] = f.ld32(th::kPointScratch);
        r[5] = r[11];
        r[6] = r[9];
        f.call(kClipStrip, fn_8c014ecc, 0x8c014e1a);
        goto clipped;
    }
    r[2] = f.ld32(th::kPointScratch);
    r[1] = r[9];
    r[3] = r[11] - 1;
direct:
    ctx.fr[6] = word(f, r[2]);
    ctx.fr[3] = word(f, r[2] + 4);
    ctx.fr[2] = word(f, r[2] + 8);
    ctx.fr[1] = word(f, r[2] + 12);
    ctx.fr[7] = ctx.fr[5];
    ctx.fr[0] = word(f, r[3] == 0 ? 0x8c014e68 : 0x8c014e64);
    store_block(f);
    r[2] += 16;
    r[1] += 32;
    if (r[3] != 0) {
        r[3] -= 1;
        f.loop_head(0x8c014dd8);
        goto direct;
    }
    r[0] = r[1];
clipped:
    r[4] = r[0];
    f.call(0x8c023f3e, fn_8c023f3e, 0x8c014e24);
committed:
done:
    ctx.pr = f.pop();
    r[8] = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c014cd8, fn_8c014cd8, 0x8c014d06),
    TAVUN_ROW(0x8c014d06, fn_8c014d06, 0x8c014d0e),
    TAVUN_ROW(0x8c014d2c, fn_8c014d2c, 0x8c014d74),
    TAVUN_ROW(0x8c014d88, fn_8c014d88, 0x8c014e38),
    TAVUN_ROW(0x8c014e74, fn_8c014e74, 0x8c014ec2),
    TAVUN_ROW(0x8c015478, fn_8c015478, 0x8c0154a8),
};

}  // namespace orvex::gen
