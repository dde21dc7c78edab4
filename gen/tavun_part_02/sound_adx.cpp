// ADX header parsing and prediction coefficients. Fields are assembled from bytes, big-endian;
// lengths compare as signed numbers. Nothing here touches the library state or reports.
#include "gen/tavun_part_02/sound_adx.h"

#include "gen/fpu.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kFailShort = 0xffffffff;  // -1
constexpr u32 kFailMagic = 0xfffffffe;  // -2
// Constants of the coefficient routine's pool (program image).
constexpr u32 kK1 = 0x8c033db8;
constexpr u32 kK2 = 0x8c033dc0;
constexpr u32 kK3 = 0x8c033dc4;

u32 be16(Fn& f, u32 a) { return (f.ld8(a) & 0xff) << 8 | (f.ld8(a + 1) & 0xff); }
u32 be32(Fn& f, u32 a) { return be16(f, a) << 16 | be16(f, a + 2); }
bool adx_magic(Fn& f, u32 buffer) { return be16(f, buffer) == 0x8000; }
}  // namespace

// Coefficients, in single precision: x = cutoff * K1 / rate, y = cos(x), s = sqrt(2),
// a = s - y, b = s - 1, c = (a - sqrt((a + b)(a - b))) / b; *r6 = trunc(c * K2),
// *r7 = trunc(-(c * c * K3)). r14 and r13 keep the pointers across the call.
TAVUN_FUNCTION(fn_8c033cc0) {
    Fn f(ctx, mem, resume_pc, 0x8c033cc0);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c033cc0: goto entry;
    case 0x8c033cea: goto cosine;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[13] = r[7];
    ctx.fpul = r[4];
    fpu::float_(ctx, 4);
    fr[1] = fpu::from_bits(f.ld32(kK1));
    fpu::fmul(ctx, 1, 4);
    ctx.fpul = r[5];
    fpu::float_(ctx, 2);
    fpu::fdiv(ctx, 2, 4);
    f.call(0x8c0fc740, fn_8c0fc740, 0x8c033cea);
cosine:
    fr[3] = 2.0f;
    fpu::fsqrt(ctx, 3);       // s
    fr[4] = fr[3];
    fpu::fsub(ctx, 0, 4);     // a = s - y
    fr[5] = 1.0f;
    fr[6] = fr[3];
    fpu::fsub(ctx, 5, 6);     // b = s - 1
    fr[7] = fr[4];
    fpu::fadd(ctx, 6, 7);     // a + b
    fr[8] = fr[4];
    fpu::fsub(ctx, 6, 8);     // a - b
    fpu::fmul(ctx, 8, 7);
    fpu::fsqrt(ctx, 7);
    fr[9] = fr[4];
    fpu::fsub(ctx, 7, 9);
    fpu::fdiv(ctx, 6, 9);     // c
    fr[10] = fpu::from_bits(f.ld32(kK2));
    fpu::fmul(ctx, 9, 10);
    fpu::ftrc(ctx, 10);
    f.st16(r[14], ctx.fpul);
    fr[11] = fr[9];
    fpu::fmul(ctx, 9, 11);
    fr[10] = fpu::from_bits(f.ld32(kK3));
    fpu::fmul(ctx, 10, 11);
    fpu::fneg(ctx, 11);
    fpu::ftrc(ctx, 11);
    f.st16(r[13], ctx.fpul);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Header search: the first even offset k < length - 1 holding the bytes 0x80 0x00; r1 = k.
TAVUN_FUNCTION(fn_8c033d44) {
    Fn f(ctx, mem, resume_pc, 0x8c033d44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033d44: goto entry;
    case 0x8c033d50: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
search:
    if (s32(r[1]) < s32(r[5] - 1)) {
        if ((f.ld16(r[4] + r[1]) & 0xffff) == 0x0080) {
            f.st16(r[6], r[1]);
            r[0] = 0;
            return f.rts();
        }
        r[1] += 2;
        f.loop_head(0x8c033d50);
        goto search;
    }
    f.st16(r[6], 0);
    r[0] = kFailShort;
    return f.rts();
}

// Header parser; the stacked pointers: bit depth, block size, channels, rate, total samples,
// samples per block.
TAVUN_FUNCTION(fn_8c033d82) {
    Fn f(ctx, mem, resume_pc, 0x8c033d82);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033d82: goto entry;
    case 0x8c033e5a: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[5]) < 16) {
        r[0] = kFailShort;
        return f.rts();
    }
    if (!adx_magic(f, r[4])) {
        r[0] = kFailMagic;
        return f.rts();
    }
    f.push(ctx.pr);  // the stacked pointers are now at r15 + 4 onwards
    f.st16(r[6], be16(f, r[4] + 2) + 4);
    f.st8(r[7], f.ld8(r[4] + 4));
    f.st8(f.ld32(r[15] + 8), f.ld8(r[4] + 5));
    f.st8(f.ld32(r[15] + 4), f.ld8(r[4] + 6));
    f.st8(f.ld32(r[15] + 12), f.ld8(r[4] + 7));
    f.st32(f.ld32(r[15] + 16), be32(f, r[4] + 8));
    f.st32(f.ld32(r[15] + 20), be32(f, r[4] + 12));
    r[1] = (f.ld8(f.ld32(r[15] + 8)) - 2) * 8;
    r[0] = f.ld8(f.ld32(r[15] + 4));
    f.call(0x8c0fc218, libc_sdiv, 0x8c033e5a);
divided:
    f.st32(f.ld32(r[15] + 24), r[0]);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033e7c) {
    Fn f(ctx, mem, resume_pc, 0x8c033e7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033e7c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[5]) < 18) {
        r[0] = kFailShort;
    } else if (!adx_magic(f, r[4])) {
        r[0] = kFailMagic;
    } else if (be16(f, r[4] + 2) < 14) {
        r[0] = kFailShort;
    } else {
        f.st16(r[6], be16(f, r[4] + 16));
        r[0] = 0;
    }
    return f.rts();
}

// Loop reader: the flag is cleared before any check; the stacked pointers: low half of the
// second flag, loop start sample, loop start byte, loop end sample, loop end byte.
TAVUN_FUNCTION(fn_8c033ee2) {
    Fn f(ctx, mem, resume_pc, 0x8c033ee2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033ee2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[7], 0);
    if (s32(r[5]) < 48) {
        r[0] = kFailShort;
        return f.rts();
    }
    if (!adx_magic(f, r[4])) {
        r[0] = kFailMagic;
        return f.rts();
    }
    if (be16(f, r[4] + 2) < 44) {
        r[0] = kFailShort;
        return f.rts();
    }
    f.st32(r[6], be16(f, r[4] + 20));
    f.st16(r[7], be16(f, r[4] + 22));
    if (f.ld16(r[7]) != 1) {
        r[0] = kFailMagic;
        return f.rts();
    }
    f.st16(f.stack_word(0), be16(f, r[4] + 26));
    for (u32 k = 0; k < 4; ++k) f.st32(f.stack_word(4 + 4 * k), be32(f, r[4] + 28 + 4 * k));
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c034038) {
    Fn f(ctx, mem, resume_pc, 0x8c034038);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034038: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[5]) < 16) {
        r[0] = kFailShort;
    } else if (be16(f, r[4]) != 0x8001) {
        r[0] = kFailMagic;
    } else {
        f.st16(r[6], be16(f, r[4] + 2) + 4);
        r[0] = 0;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c033cc0, fn_8c033cc0, 0x8c033d44),
    TAVUN_ROW(0x8c033d44, fn_8c033d44, 0x8c033d82),
    TAVUN_ROW(0x8c033d82, fn_8c033d82, 0x8c033e7c),
    TAVUN_ROW(0x8c033e7c, fn_8c033e7c, 0x8c033ee2),
    TAVUN_ROW(0x8c033ee2, fn_8c033ee2, 0x8c034038),
    TAVUN_ROW(0x8c034038, fn_8c034038, 0x8c034094),
};

}  // namespace orvex::gen
