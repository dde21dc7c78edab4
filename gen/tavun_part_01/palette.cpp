// The palette image (1024 entries, a pending word, two block masks and a format word) and its
// flush: a full reload goes word by word through the register writer, a block reload as
// 64-byte copies into the palette area.
#include "gen/tavun_part_01/palette.h"

#include "gen/tavun_part_03/gfx_core.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kImage = 0x8c149228;
constexpr u32 kPending = kImage + 4096;
constexpr u32 kLowMask = kImage + 4100;
constexpr u32 kHighMask = kImage + 4104;
constexpr u32 kFormat = kImage + 4108;
constexpr u32 kPalRamCtrl = 0x108, kPaletteRam = 0x1000;
constexpr u32 kPaletteArea = 0xa05f9000;

}  // namespace

// Flush: r14 counts entries or blocks, r13 is the half (0 low, 2048 high) of a block reload.
TAVUN_FUNCTION(gfx_palette_flush) {
    Fn f(ctx, mem, resume_pc, 0x8c026b18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026b18: goto entry;
    case 0x8c026b40: goto format_written;
    case 0x8c026b50: goto entry_write;
    case 0x8c026b60: goto entry_written;
    case 0x8c026b90: goto block;
    case 0x8c026ba0: goto block_copied;
    case 0x8c026bc0: goto half;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    if ((f.ld32(kPending) & 1) == 0) goto format_written;
    r[4] = kPalRamCtrl;
    r[5] = f.ld32(kFormat);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c026b40);
format_written:
    if (f.ld32(kPending) & 2) {
        r[14] = 0;
        goto entry_write;
    }
    if ((f.ld32(kPending) & 4) == 0) goto done;
    r[13] = 0;
    goto half;
entry_write:
    r[4] = kPaletteRam + 4 * r[14];
    r[5] = f.ld32(kImage + 4 * r[14]);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c026b60);
entry_written:
    r[14] += 1;
    if (r[14] < 1024) {
        f.loop_head(0x8c026b50);
        goto entry_write;
    }
    goto done;
half:
    r[14] = 0;
    if (f.ld32(r[13] == 0 ? kLowMask : kHighMask) == 0) goto half_done;
block:
    if ((f.ld32(r[13] == 0 ? kLowMask : kHighMask) >> r[14]) & 1) {
        r[4] = kPaletteArea + r[13] + 64 * r[14];
        r[5] = kImage + r[13] + 64 * r[14];
        r[6] = 64;
        f.call(0x8c040640, gfx_mem_copy, 0x8c026ba0);
    }
block_copied:
    r[14] += 1;
    if (r[14] < 32) {
        f.loop_head(0x8c026b90);
        goto block;
    }
half_done:
    if (r[13] == 0) {
        r[13] = 2048;
        f.loop_head(0x8c026bc0);
        goto half;
    }
    f.st32(kLowMask, 0);
    f.st32(kHighMask, 0);
done:
    f.st32(kPending, 0);
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Direct entries: r14 = entries written, r13 = the first entry, r12 = the source.
TAVUN_FUNCTION(fn_8c026ca0) {
    Fn f(ctx, mem, resume_pc, 0x8c026ca0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026ca0: goto entry;
    case 0x8c026cf0: goto write;
    case 0x8c026d00: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[6]) <= 0 || s32(r[4] + r[6]) > 1024 || s32(r[4]) < 0) {
        r[0] = 18;
        return f.rts();
    }
    for (u32 k = 14; k >= 11; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[14] = 0;
write:
    r[4] = kPaletteRam + 4 * (r[13] + r[14]);
    r[5] = f.ld32(r[12] + 4 * r[14]);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c026d00);
written:
    r[14] += 1;
    if (r[14] < r[11]) {
        f.loop_head(0x8c026cf0);
        goto write;
    }
    r[0] = 0;
    ctx.pr = f.pop();
    for (u32 k = 11; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c026b18, gfx_palette_flush, 0x8c026ca0),
    TAVUN_ROW(0x8c026ca0, fn_8c026ca0, 0x8c026d50),
};

}  // namespace orvex::gen
