// The resource loader's file buffer: registered once at start-up, read by every loader that
// reads files in pieces; a palette file is loaded whole through it. Beside them, two helpers
// over the free-running tick count.
#include "gen/tavun_part_14/loader_buffer.h"

#include "gen/fpu.h"
#include "gen/records/loader.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_15/board_stream.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace loader;

namespace {
constexpr u32 kPaletteParser = 0x8c012662;
}  // namespace

// The tick count, unchanged.
TAVUN_FUNCTION(fn_8c0f2df4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2df4);
    switch (f.at()) {
    case 0x8c0f2df4: goto entry;
    case 0x8c0f2dfc: goto ticked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0f2dfc);
ticked:
    ctx.pr = f.pop();
    return f.rts();
}

// Elapsed time since the start tick r4 (kept in r8): the scaled tick difference as an unsigned
// value in single precision, divided by the program image's constant.
TAVUN_FUNCTION(fn_8c0f2e24) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2e24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f2e24: goto entry;
    case 0x8c0f2e30: goto now;
    case 0x8c0f2e3a: goto elapsed;
    case 0x8c0f2e42: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0f2e30);
now:
    r[5] = r[0];
    r[4] = r[8];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c0f2e3a);
elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c0f2e42);
scaled:
    ctx.fpul = r[0];
    fpu::float_(ctx, 0);
    if (s32(r[0]) < 0) {
        ctx.fr[1] = 4294967296.0f;
        fpu::fadd(ctx, 1, 0);
    }
    f.fld(1, kElapsedDivisor);
    fpu::fdiv(ctx, 1, 0);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Registration: the size truncated toward zero to whole units (2047 gives 0, -3000 gives -2048).
TAVUN_FUNCTION(fn_8c0f2e88) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2e88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f2e88: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kBuffer, r[4]);
    r[1] = s32(r[5]) < 0 ? r[5] + (kUnit - 1) : r[5];
    f.st32(kBufferSize, r[1] & ~(kUnit - 1));
    return f.rts();
}

// Report: the size to the word at r5, then the address to the word at r4.
TAVUN_FUNCTION(fn_8c0f2ea4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2ea4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f2ea4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5], f.ld32(kBufferSize));
    f.st32(r[4], f.ld32(kBuffer));
    return f.rts();
}

// Palette file load: r8 the name, r9 the palette record; the buffer's address at r15 and its
// size at r15 + 4.
TAVUN_FUNCTION(fn_8c0f2ebc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2ebc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f2ebc: goto entry;
    case 0x8c0f2ed4: goto reported;
    case 0x8c0f2ee0: goto loaded;
    case 0x8c0f2eec: goto parsed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[8] = r[4];
    r[9] = r[5];
    r[4] = r[15];
    r[5] = r[15] + 4;
    f.call(0x8c0f2ea4, fn_8c0f2ea4, 0x8c0f2ed4);
reported:
    r[4] = r[8];
    r[5] = f.ld32(r[15]);
    r[6] = f.ld32(r[15] + 4);
    f.call(0x8c0fcfbc, fn_8c0fcfbc, 0x8c0f2ee0);
loaded:
    if (s32(r[0]) < 0) {
        r[0] = u32(-1);
        goto out;
    }
    r[4] = f.ld32(r[15]);
    r[5] = r[9];
    f.call(kPaletteParser, fn_8c012662, 0x8c0f2eec);
parsed:
out:
    r[15] += 8;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f2df4, fn_8c0f2df4, 0x8c0f2e24),
    TAVUN_ROW(0x8c0f2e24, fn_8c0f2e24, 0x8c0f2e88),
    TAVUN_ROW(0x8c0f2e88, fn_8c0f2e88, 0x8c0f2ea4),
    TAVUN_ROW(0x8c0f2ea4, fn_8c0f2ea4, 0x8c0f2ebc),
    TAVUN_ROW(0x8c0f2ebc, fn_8c0f2ebc, 0x8c0f2f00),
};

}  // namespace orvex::gen
