// Display timing helpers. They read the display words the display set-up fills from the mode:
// P, the first picture line, is the vertical adjustment plus the mode's start line; N, the line
// count, is the SPG_LOAD image's upper half.
#include "gen/tavun_part_01/display_timing.h"

#include "gen/fpu.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kModeWord = 0x8c148a90;
constexpr u32 kHblankImage = 0x8c148acc;
constexpr u32 kLoadImage = 0x8c148ad8;
constexpr u32 kPictureHeight = 0x8c148b04;
constexpr u32 kVerticalAdjust = 0x8c148b0c;
constexpr u32 kStartLine = 0x8c148b1c;
constexpr u32 kLineScale = 0x8c0268f4;  // single-precision constant of the program image
constexpr u32 kTcnt0 = 0xffd8000c;
constexpr u32 kSpgStatus = 0x10c, kSpgHblankInt = 0x0c8, kPalRamCtrl = 0x108;
constexpr u32 kSyncLimit = 250000;

u32 first_line(Fn& f) { return f.ld32(kVerticalAdjust) + f.ld32(kStartLine); }

}  // namespace

TAVUN_FUNCTION(fn_8c025ea0) {
    Fn f(ctx, mem, resume_pc, 0x8c025ea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025ea0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] > 3) {
        r[0] = 0xeeee;
        return f.rts();
    }
    f.st32(0xa05f6840 + 4 * r[4], r[5]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(gfx_pvr_read_field) {
    Fn f(ctx, mem, resume_pc, 0x8c0266a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0266a0: goto entry;
    case 0x8c0266ac: goto status_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSpgStatus;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c0266ac);
status_read:
    r[0] = (r[0] >> 10) & 1;
    ctx.pr = f.pop();
    return f.rts();
}

// The interrupt-line setter and its copy: r1 = P, r2 = n, r3 = the line.
template <u32 kSelf>
void hblank_line(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kHblankWritten = kSelf + 0xc8;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kHblankWritten: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = first_line(f);
    r[7] = f.ld32(kModeWord);
    r[2] = f.ld32(kLoadImage) >> 16;
    if ((r[7] & 1) == 0 && (r[7] & 0x2c) != 0) r[2] = f.ld32(kLoadImage) >> 17;
    if ((r[7] & 1) == 0 && (r[7] & 0x20) != 0)
        r[3] = u32(s32(r[4]) / 2) + r[1];
    else
        r[3] = r[4] + r[1];
    if (s32(r[3]) < 0) r[3] += r[2];
    if (s32(r[3]) > s32(r[2])) r[3] = r[2];
    if (s32(r[3]) < 0) r[3] = 0;
    r[5] = (f.ld32(kHblankImage) & 0x03ff0000) | (r[3] & 0x3ff);
    f.st32(kHblankImage, r[5]);
    r[4] = kSpgHblankInt;
    f.call(0x8c040700, gfx_pvr_write_reg, kHblankWritten);
written:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0266b6) { hblank_line<0x8c0266b6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02678c) { hblank_line<0x8c02678c>(ctx, mem, resume_pc); }

// Current picture line: r14 keeps the destination; the scaled line goes through fr0 and FPUL.
TAVUN_FUNCTION(fn_8c026880) {
    Fn f(ctx, mem, resume_pc, 0x8c026880);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026880: goto entry;
    case 0x8c026894: goto status_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = kSpgStatus;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c026894);
status_read:
    r[1] = r[0] & 0x3ff;
    r[2] = first_line(f);
    r[3] = f.ld32(kModeWord);
    ctx.fr[1] = 1.0f;
    if ((r[3] & 1) == 0 && (r[3] & 0x2c) != 0) {
        r[2] *= 2;
        if ((r[3] & 0x20) == 0) ctx.fr[1] = fpu::from_bits(f.ld32(kLineScale));
        if (r[0] & 0x40000) r[1] += 1;
    }
    ctx.fpul = r[1] - r[2];
    fpu::float_(ctx, 0);
    fpu::fmul(ctx, 1, 0);
    fpu::ftrc(ctx, 0);
    r[0] = ctx.fpul;
    if (s32(r[0]) > s32(f.ld32(kPictureHeight))) r[0] -= f.ld32(kLoadImage) >> 16;
    f.st32(r[14], r[0]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Vertical-sync wait: r14 = TCNT0 at entry; the limit has passed once start - TCNT0 (signed)
// is above 250000 ticks.
TAVUN_FUNCTION(fn_8c026a60) {
    Fn f(ctx, mem, resume_pc, 0x8c026a60);
    u32* r = f.r;
    auto limit_passed = [&] { return s32(r[14] - f.ld32(kTcnt0)) > s32(kSyncLimit); };
    switch (f.at()) {
    case 0x8c026a60: goto entry;
    case 0x8c026a7c: goto sync_high;
    case 0x8c026a8c: goto high_read;
    case 0x8c026aa0: goto sync_low;
    case 0x8c026ab0: goto low_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(kTcnt0);
    if (limit_passed()) goto out;
sync_high:  // wait while the sync bit is still set
    r[4] = kSpgStatus;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c026a8c);
high_read:
    if ((r[0] & 0x2000) == 0) goto sync_low;
    if (limit_passed()) goto out;
    f.loop_head(0x8c026a7c);
    goto sync_high;
sync_low:  // then for it to rise
    if (limit_passed()) goto out;
    r[4] = kSpgStatus;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c026ab0);
low_read:
    if (r[0] & 0x2000) goto out;
    if (limit_passed()) goto out;
    f.loop_head(0x8c026aa0);
    goto sync_low;
out:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c026b00) {
    Fn f(ctx, mem, resume_pc, 0x8c026b00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026b00: goto entry;
    case 0x8c026b10: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = kPalRamCtrl;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c026b10);
written:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c025ea0, fn_8c025ea0, 0x8c025f00),
    TAVUN_ROW(0x8c0266a0, gfx_pvr_read_field, 0x8c0266b6),
    TAVUN_ROW(0x8c0266b6, fn_8c0266b6, 0x8c02678c),
    TAVUN_ROW(0x8c02678c, fn_8c02678c, 0x8c026880),
    TAVUN_ROW(0x8c026880, fn_8c026880, 0x8c0269a0),
    TAVUN_ROW(0x8c026a60, fn_8c026a60, 0x8c026b00),
    TAVUN_ROW(0x8c026b00, fn_8c026b00, 0x8c026b18),
};

}  // namespace orvex::gen
