// Measures of a sound object's source and the zero fill, in the block-coded stream format:
// 18 bytes per channel hold 32 samples. Side 1 of a source is its data, side 0 its free space.
#include "gen/tavun_part_01/sound_object_sources.h"

#include "gen/fpu.h"
#include "gen/records/sound_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_02/sound_adx.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
// Methods of a source beyond release and reset.
constexpr u32 kMethodAcquire = 24;
constexpr u32 kMethodGiveBack = 28;
constexpr u32 kMethodHandOver = 32;
constexpr u32 kMethodLevel = 36;
constexpr u32 kSplitRegion = 0x8c038bd4;
constexpr u32 kBlockBytes = 18;  // per channel, 32 samples
}  // namespace

// Buffered sectors: r0 = data bytes / 2048.
TAVUN_FUNCTION(fn_8c01e28e) {
    Fn f(ctx, mem, resume_pc, 0x8c01e28e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e28e: goto entry;
    case 0x8c01e2a4: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + kSource);
    if (r[4] == 0) {
        r[0] = 0;
        goto leave;
    }
    r[5] = 1;
    call_source_method(f, kMethodLevel, 0x8c01e2a4);
measured:
    if (s32(r[0]) < 0) r[0] += 2047;
    r[0] = u32(s32(r[0]) >> 11);
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// Buffered seconds: r14 object, r13 data bytes, r12 channels, r11 rate.
TAVUN_FUNCTION(fn_8c01e2c8) {
    Fn f(ctx, mem, resume_pc, 0x8c01e2c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e2c8: goto entry;
    case 0x8c01e2da: goto state_read;
    case 0x8c01e2ea: goto measured;
    case 0x8c01e2f4: goto channels_read;
    case 0x8c01e2fe: goto rate_read;
    case 0x8c01e308: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c01ded2, fn_8c01ded2, 0x8c01e2da);
state_read:
    ctx.fr[0] = 0.0f;
    if (s32(r[0]) < 2) goto leave;
    r[4] = f.ld32(r[14] + kSource);
    if (r[4] == 0) goto leave;
    r[5] = 1;
    call_source_method(f, kMethodLevel, 0x8c01e2ea);
measured:
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c01e176, fn_8c01e176, 0x8c01e2f4);
channels_read:
    r[12] = r[0];
    r[4] = r[14];
    f.call(0x8c01e158, fn_8c01e158, 0x8c01e2fe);
rate_read:
    r[11] = r[0];
    r[1] = r[13];
    r[0] = r[12] * kBlockBytes;
    f.call(0x8c0fc218, libc_sdiv, 0x8c01e308);
divided:
    ctx.fpul = r[0] * 32;
    fpu::float_(ctx, 0);
    ctx.fpul = r[11];
    fpu::float_(ctx, 1);
    fpu::fdiv(ctx, 1, 0);
leave:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Prebuffer reached: r14 object.
TAVUN_FUNCTION(fn_8c01e32e) {
    Fn f(ctx, mem, resume_pc, 0x8c01e32e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e32e: goto entry;
    case 0x8c01e346: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kSource);
    if (r[4] == 0) {
        r[0] = 0;
        goto leave;
    }
    r[5] = 1;
    call_source_method(f, kMethodLevel, 0x8c01e346);
measured:
    r[1] = u32(s32(s16(f.ld16(r[14] + kPrebufferSectors)))) << 11;
    r[0] = s32(r[0]) >= s32(r[1]) ? 1 : 0;
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Header length: r14 result word. Frame: [sp] to [sp+20] the parser's six stack words,
// [sp+24] the header length halfword, [sp+28] to [sp+52] the parser's other fields.
TAVUN_FUNCTION(fn_8c01e68c) {
    Fn f(ctx, mem, resume_pc, 0x8c01e68c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e68c: goto entry;
    case 0x8c01e6f0: goto parsed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 56;
    r[14] = r[6];
    r[0] = 0;
    if (s32(r[5]) <= 1) goto leave;
    if ((f.ld8(r[4]) & 0xff) != 0x80 || f.ld8(r[4] + 1) != 0) goto leave;
    for (u32 k = 0; k < 6; ++k) f.st32(r[15] + 4 * k, r[15] + 32 + 4 * k);
    r[6] = r[15] + 24;
    r[7] = r[15] + 28;
    f.call(0x8c033d82, fn_8c033d82, 0x8c01e6f0);
parsed:
    if (s32(r[0]) < 0) {
        r[0] = 0;
        goto leave;
    }
    f.st32(r[14], u32(s32(s16(f.ld16(r[15] + 24)))));
    r[0] = 1;
leave:
    r[15] += 56;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Zero fill, served from at most two acquired regions: r14 source, r13 group bytes, r12
// bytes still wanted, r11 bytes done, r10 passes made, r9 bytes taken this pass. Frame: [sp]
// the region pair P, [sp+8] the rest R.
TAVUN_FUNCTION(fn_8c01e738) {
    Fn f(ctx, mem, resume_pc, 0x8c01e738);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e738: goto entry;
    case 0x8c01e77a: goto pass;
    case 0x8c01e788: goto acquired;
    case 0x8c01e794: goto divided;
    case 0x8c01e7a2: goto filled;
    case 0x8c01e7b2: goto split;
    case 0x8c01e7c0: goto handed_over;
    case 0x8c01e7ce: goto given_back;
    case 0x8c01e7ec: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = f.ld32(r[4] + kSource);
    r[0] = 0;
    if (r[14] == 0) goto leave;
    r[13] = r[5] * kBlockBytes;
    r[12] = r[13] * u32(s32(r[6]) / 32);
    r[11] = 0;
    r[10] = 0;
pass:
    r[4] = r[14];
    r[5] = 0;
    r[6] = r[12];
    r[7] = r[15];
    call_source_method(f, kMethodAcquire, 0x8c01e788);
acquired:
    r[1] = f.ld32(r[15] + 4);
    r[0] = r[13];
    f.call(0x8c0fc218, libc_sdiv, 0x8c01e794);
divided:
    r[9] = r[0] * r[13];
    r[4] = f.ld32(r[15]);
    r[5] = 0;
    r[6] = r[9];
    f.call(0x8c0fc8a0, libc_memset, 0x8c01e7a2);
filled:
    r[4] = r[15];
    r[5] = r[9];
    r[6] = r[15];
    r[7] = r[15] + 8;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c01e7b2);
split:
    r[4] = r[14];
    r[5] = 1;
    r[6] = r[15];
    call_source_method(f, kMethodHandOver, 0x8c01e7c0);
handed_over:
    r[4] = r[14];
    r[5] = 0;
    r[6] = r[15] + 8;
    call_source_method(f, kMethodGiveBack, 0x8c01e7ce);
given_back:
    r[12] -= r[9];
    r[11] += r[9];
    r[10] += 1;
    if (r[10] < 2) {
        f.loop_head(0x8c01e77a);
        goto pass;
    }
    r[1] = r[11];
    r[0] = r[13];
    f.call(0x8c0fc218, libc_sdiv, 0x8c01e7ec);
counted:
    r[0] *= 32;
leave:
    r[15] += 16;
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01e28e, fn_8c01e28e, 0x8c01e2c8),
    TAVUN_ROW(0x8c01e2c8, fn_8c01e2c8, 0x8c01e32e),
    TAVUN_ROW(0x8c01e32e, fn_8c01e32e, 0x8c01e36e),
    TAVUN_ROW(0x8c01e68c, fn_8c01e68c, 0x8c01e738),
    TAVUN_ROW(0x8c01e738, fn_8c01e738, 0x8c01e86c),
};

}  // namespace orvex::gen
