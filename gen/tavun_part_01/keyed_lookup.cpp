// Keyed table look-ups: r4 = base, r5 = entry size, r6 = count. The search keeps lo in r1, hi
// in r2 and mid in r3; entry 0's key is never read.
#include "gen/tavun_part_01/keyed_lookup.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kAboveLimit = 0x8c025bd8;  // C1: positions above it are biased by C2 first
constexpr u32 kBias = 0x8c025bdc;        // C2
constexpr u32 kTwoTo32 = 0x4f800000;     // 4294967296.0f

// The pass-by-pass search for the key in register `q` from the lo and hi in r1 and r2, polling
// at `loop_pc` after each pass.
void search(Fn& f, unsigned q, bool half, u32 loop_pc) {
    u32* r = f.r;
    while (r[2] - r[1] > 1) {
        r[3] = (r[1] + r[2]) >> 1;
        const u32 at = r[4] + r[3] * r[5];
        const u32 k = half ? f.ld16(at) & 0xffff : f.ld32(at);
        const u32 key = half ? r[q] & 0xffff : r[q];
        if (key < k) {
            r[2] = r[3];
        } else {
            r[1] = r[3];
        }
        f.loop_head(loop_pc);
    }
}

// Stores the lower and upper entry (entry 0 after the last) at r7 and the first stacked word;
// leaves them in r2 and r3.
void store_entries(Fn& f) {
    u32* r = f.r;
    r[2] = r[4] + r[1] * r[5];
    r[3] = r[1] < r[6] - 1 ? r[4] + (r[1] + 1) * r[5] : r[4];
    f.st32(r[7], r[2]);
    f.st32(f.stack_word(0), r[3]);
}

// fr7 = fr4 - fr5, divided by the span in r0 when it is positive; stored at the second stacked
// word.
void store_fraction(Fn& f) {
    Ctx& c = f.c;
    c.fr[7] = c.fr[4];
    fpu::fsub(c, 5, 7);
    if (s32(f.r[0]) > 0) {
        c.fpul = f.r[0];
        fpu::float_(c, 8);
        fpu::fdiv(c, 8, 7);
    }
    f.st32(f.stack_word(4), fpu::bits(c.fr[7]));
}
}  // namespace

TAVUN_FUNCTION(fn_8c025b4e) {
    Fn f(ctx, mem, resume_pc, 0x8c025b4e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025b4e: goto entry;
    case 0x8c025b56: goto search_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    r[2] = r[6];
search_pass:
    search(f, 7, false, 0x8c025b56);
    r[0] = r[1];
    return f.rts();
}

TAVUN_FUNCTION(fn_8c025c5e) {
    Fn f(ctx, mem, resume_pc, 0x8c025c5e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025c5e: goto entry;
    case 0x8c025c66: goto search_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    r[2] = r[6];
search_pass:
    search(f, 7, true, 0x8c025c66);
    r[0] = r[1];
    return f.rts();
}

// 32-bit keys: a position above C1 is biased by C2 before the truncation; the lower key is
// taken as unsigned when made a float.
TAVUN_FUNCTION(fn_8c025b80) {
    Fn f(ctx, mem, resume_pc, 0x8c025b80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025b80: goto entry;
    case 0x8c025b9e: goto search_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[1] = fpu::from_bits(f.ld32(kAboveLimit));
    fpu::fcmp_gt(ctx, 1, 4);
    if (ctx.t) {
        ctx.fr[2] = ctx.fr[4];
        ctx.fr[3] = fpu::from_bits(f.ld32(kBias));
        fpu::fadd(ctx, 3, 2);
        fpu::ftrc(ctx, 2);
    } else {
        fpu::ftrc(ctx, 4);
    }
    r[0] = ctx.fpul;
    r[1] = 0;
    r[2] = r[6];
search_pass:
    search(f, 0, false, 0x8c025b9e);
    store_entries(f);
    r[1] = f.ld32(r[2]);
    r[0] = f.ld32(r[3]) - r[1];
    ctx.fpul = r[1];
    fpu::float_(ctx, 5);
    if (s32(r[1]) < 0) {
        ctx.fr[6] = fpu::from_bits(kTwoTo32);
        fpu::fadd(ctx, 6, 5);
    }
    store_fraction(f);
    return f.rts();
}

// 16-bit keys: the truncated position's low half is searched; the span is a 16-bit difference.
TAVUN_FUNCTION(fn_8c025c94) {
    Fn f(ctx, mem, resume_pc, 0x8c025c94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025c94: goto entry;
    case 0x8c025c9e: goto search_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    fpu::ftrc(ctx, 4);
    r[0] = ctx.fpul;
    r[1] = 0;
    r[2] = r[6];
search_pass:
    search(f, 0, true, 0x8c025c9e);
    store_entries(f);
    r[1] = f.ld16(r[2]) & 0xffff;
    r[0] = u32(s32(s16(u16(f.ld16(r[3]) - r[1]))));
    ctx.fpul = r[1];
    fpu::float_(ctx, 5);
    store_fraction(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c025b4e, fn_8c025b4e, 0x8c025b80),
    TAVUN_ROW(0x8c025b80, fn_8c025b80, 0x8c025c5e),
    TAVUN_ROW(0x8c025c5e, fn_8c025c5e, 0x8c025c94),
    TAVUN_ROW(0x8c025c94, fn_8c025c94, 0x8c025d44),
};

}  // namespace orvex::gen
