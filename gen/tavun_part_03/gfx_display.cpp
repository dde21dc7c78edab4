// The graphics library's display helpers over GfxDisplayImage and the frame-buffer records,
// and the small routines around the graphics interrupt table. Registers are written from their
// images through gfx_pvr_write_reg.
#include "gen/tavun_part_03/gfx_display.h"

#include "gen/records/gfx_display_image.h"
#include "gen/records/gfx_irq_table.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "gen/tavun_part_03/display_record.h"
#include "gen/tavun_part_04/display_queries.h"
#include "gen/units.h"

namespace orvex::gen {

namespace img = gfx_display_image;

namespace {
constexpr u32 kRefused = 0xeeee;
constexpr u32 kRejected = 18;
constexpr u32 kRequest = 0x8c0532e0;     // the request interpreter: r4 = request, r6 = answer word
constexpr u32 kTableIndex = 0x8c0437c0;  // the display sub-mode of a mode word
constexpr u32 kFbSizeTable = 0x8c10bb6c;
constexpr u32 kCountTableA = 0x8c10bb84, kCountTableB = 0x8c10bb98;
constexpr u32 kUploadDmaEnable = 0x8c15b1b4;

u32 image(Fn& f, u32 offset) { return f.ld32(img::kBase + offset); }
u32 fb(u32 k) { return fb_record::kFirst + fb_record::kSize * k; }
}  // namespace

// Blank switch: FB_R_CTRL off, VO_CONTROL (blanked for r4 = 1), FB_R_CTRL from its image.
// r8 = r4.
TAVUN_FUNCTION(gfx_display_update) {
    Fn f(ctx, mem, resume_pc, 0x8c040d20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040d20: goto entry;
    case 0x8c040d3c: goto read_off;
    case 0x8c040d5c: goto video_written;
    case 0x8c040d6c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = img::reg::kFbRCtrl;
    r[5] = image(f, img::kFbRCtrl) & ~1u;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040d3c);
read_off:
    r[4] = img::reg::kVoControl;
    r[5] = image(f, img::kVoControl) | (r[8] == 1 ? 8u : 0u);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040d5c);
video_written:
    r[4] = img::reg::kFbRCtrl;
    r[5] = image(f, img::kFbRCtrl);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040d6c);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Picture position: r8 = horizontal offset, r9 = vertical offset, r10 = the result.
TAVUN_FUNCTION(fn_8c040740) {
    Fn f(ctx, mem, resume_pc, 0x8c040740);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040740: goto entry;
    case 0x8c0407a0: goto vertical;
    case 0x8c0407e0: goto starty_written;
    case 0x8c040900: goto read_off;
    case 0x8c040910: goto size_written;
    case 0x8c040920: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = 0;
    if (s32(image(f, img::kStartXBase) + r[8]) <= 10) {
        r[10] = kRejected;
    } else if (r[8] != image(f, img::kHorizontalAdjust)) {
        f.st32(img::kBase + img::kHorizontalAdjust, r[8]);
        f.st32(img::kBase + img::kVoStartX, r[8] + image(f, img::kStartXBase));
        r[4] = img::reg::kVoStartX;
        r[5] = image(f, img::kVoStartX);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0407a0);
    }
vertical:
    if (s32(image(f, img::kField1Base) + r[9]) <= 0 || s32(image(f, img::kField2Base) + r[9]) <= 0) {
        r[0] = kRejected;
        goto done_result;
    }
    if (r[9] == image(f, img::kVerticalAdjust)) {
        r[0] = r[10];
        goto done_result;
    }
    f.st32(img::kBase + img::kVoStartY,
           (r[9] + image(f, img::kField1Base)) | ((r[9] + image(f, img::kField2Base)) << 16));
    r[4] = img::reg::kVoStartY;
    r[5] = image(f, img::kVoStartY);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0407e0);
starty_written:
    {
        const u32 mode = image(f, img::kModeFlags);
        const bool interlace_half = (mode & 3) == 1;
        if (s32(r[9]) > 0) {
            const u32 y = image(f, img::kReadLines), cut = image(f, img::kMinimumCut);
            r[1] = s32(cut) >= s32(r[9]) ? y - cut : y - r[9];
            if (r[1] + r[9] > y) r[1] = y - cut;
            if (y < r[1]) f.st32(img::kBase + img::kReadLines, r[1]);
            if (interlace_half && (mode & img::kModeFullHeight) == 0) r[1] = 240 - ((240 - r[1]) >> 1);
        } else if (interlace_half && (mode & img::kModeFullHeight) != 0) {
            r[1] = 478;
        } else if ((mode & img::kMode512Lines) != img::kMode512Lines) {
            r[1] = 238;
        } else if ((mode & img::kModeFullHeight) != 0) {
            r[1] = u32(s32(image(f, img::kHeight)) / 2 - 2);
        } else {
            r[1] = image(f, img::kHeight) - 2;
        }
    }
    f.st32(img::kBase + img::kFbRSize, (image(f, img::kFbRSize) & 0xfff003ff) | ((r[1] << 10) & 0xffc00));
    f.st32(img::kBase + img::kVerticalAdjust, r[9]);
    r[4] = img::reg::kFbRCtrl;
    r[5] = image(f, img::kFbRCtrl) & ~1u;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040900);
read_off:
    r[4] = img::reg::kFbRSize;
    r[5] = image(f, img::kFbRSize);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040910);
size_written:
    r[4] = img::reg::kFbRCtrl;
    r[5] = image(f, img::kFbRCtrl);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040920);
done:
    r[0] = r[10];
done_result:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Free every frame-buffer record: word +40 of each; r1 counts.
TAVUN_FUNCTION(fn_8c041760) {
    Fn f(ctx, mem, resume_pc, 0x8c041760);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041760: goto entry;
    case 0x8c041764: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    f.st32(fb(r[1]) + fb_record::kInUse, 0);
    r[1] += 1;
    if (r[1] < fb_record::kCount) {
        f.loop_head(0x8c041764);
        goto loop;
    }
    return f.rts();
}

// Take: the bytes-per-pixel table copied to the frame (24 bytes at r15), the first free record
// filled from the display record. r1 counts, r2 = the record.
TAVUN_FUNCTION(fn_8c041776) {
    Fn f(ctx, mem, resume_pc, 0x8c041776);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041776: goto entry;
    case 0x8c04177e: goto copy;
    case 0x8c041792: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 24;
    r[1] = 0;
copy:
    f.st32(r[15] + 4 * r[1], f.ld32(fb_record::kBytesPerPixel + 4 * r[1]));
    r[1] += 1;
    if (r[1] < 6) {
        f.loop_head(0x8c04177e);
        goto copy;
    }
    r[1] = 0;
scan:
    r[2] = fb(r[1]);
    if (f.ld32(r[2] + fb_record::kInUse) != 0) {
        r[1] += 1;
        if (r[1] >= fb_record::kCount) {
            r[0] = 0;
            goto done;
        }
        f.loop_head(0x8c041792);
        goto scan;
    }
    f.st32(r[2] + fb_record::kInUse, 1);
    f.st32(r[2] + fb_record::kStart, r[4]);
    f.st32(r[2] + fb_record::kStartCopy, r[4]);
    f.st32(r[2], 0);
    r[3] = image(f, img::kPixelFormat);
    f.st32(r[2] + fb_record::kBitsPerPixel, f.ld32(r[15] + 4 * r[3]) * 8);
    f.st32(r[2] + fb_record::kFormat, r[3]);
    f.st32(r[2] + fb_record::kWidth, image(f, img::kWidth));
    f.st32(r[2] + fb_record::kHeight, image(f, img::kHeight));
    f.st32(r[2] + fb_record::kLineUnits,
           (f.ld32(r[2] + fb_record::kBitsPerPixel) * f.ld32(r[2] + fb_record::kWidth)) >> 6);
    r[0] = r[2];
done:
    r[15] += 24;
    return f.rts();
}

// Address query: the record's start into *r5 when r4 is a record in use; 0xeeee for r5 = 0.
TAVUN_FUNCTION(fn_8c041846) {
    Fn f(ctx, mem, resume_pc, 0x8c041846);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041846: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 0) {
        r[0] = kRefused;
        return f.rts();
    }
    for (u32 k = 0; k < fb_record::kCount; ++k)
        if (r[4] == fb(k) && f.ld32(r[4] + fb_record::kInUse) != 0) f.st32(r[5], f.ld32(r[4] + fb_record::kStart));
    r[0] = 0;
    return f.rts();
}

// Release: word +40 of the record when r4 is a record in use.
TAVUN_FUNCTION(fn_8c0418c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0418c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0418c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 0; k < fb_record::kCount; ++k)
        if (r[4] == fb(k) && f.ld32(r[4] + fb_record::kInUse) != 0) f.st32(r[4] + fb_record::kInUse, 0);
    r[0] = 0;
    return f.rts();
}

// Frame-buffer starts: the two-record form (read starts, and write starts in strip mode) or the
// one-record form (the field offsets added). r8 = the first start, r9 = the second.
TAVUN_FUNCTION(gfx_fb_set_sof) {
    Fn f(ctx, mem, resume_pc, 0x8c0418f6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0418f6: goto entry;
    case 0x8c04194a: goto w1;
    case 0x8c041956: goto w2;
    case 0x8c041962: goto r1;
    case 0x8c04196e: goto done;
    case 0x8c041996: goto one1;
    case 0x8c0419a2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[1] = image(f, img::kModeFlags);
    if (((r[1] & 1) == 0 && (r[1] & 0x2c) == 0x20) || image(f, img::kStripMode) == 1) {
        if (r[4] == 0 || r[5] == 0) goto refused;
        r[8] = f.ld32(r[4] + fb_record::kStart);
        r[9] = f.ld32(r[5] + fb_record::kStart);
        if (image(f, img::kStripMode) == 1) {
            r[4] = img::reg::kFbWSof1;
            r[5] = r[8];
            f.call(0x8c040700, gfx_pvr_write_reg, 0x8c04194a);
        w1:
            r[4] = img::reg::kFbWSof2;
            r[5] = r[9];
            f.call(0x8c040700, gfx_pvr_write_reg, 0x8c041956);
        }
    w2:
        r[4] = img::reg::kFbRSof1;
        r[5] = r[8];
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c041962);
    r1:
        r[4] = img::reg::kFbRSof2;
        r[5] = r[9];
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c04196e);
        goto done;
    }
    if (r[4] == 0) r[4] = r[5];
    if (r[4] == 0) goto refused;
    r[8] = f.ld32(r[4] + fb_record::kStart);
    r[4] = img::reg::kFbRSof1;
    r[5] = r[8] + image(f, img::kField1Offset);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c041996);
one1:
    r[4] = img::reg::kFbRSof2;
    r[5] = r[8] + image(f, img::kField2Offset);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0419a2);
done:
    r[0] = 0;
    goto out;
refused:
    r[0] = kRefused;
out:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame-buffer size: bytes per pixel x width (request 7) x rendered height (request 8). r8 =
// bytes per pixel, r9 = width; the answer word is at r15.
TAVUN_FUNCTION(fn_8c0419c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0419c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0419c8: goto entry;
    case 0x8c0419ec: goto have_width;
    case 0x8c041a00: goto have_height;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[8] = f.ld32(kFbSizeTable + 4 * r[4]);
    r[4] = 7;
    r[5] = 0;
    r[6] = r[15];
    f.call(kRequest, fn_8c0532e0, 0x8c0419ec);
have_width:
    r[9] = f.ld32(r[15]);
    r[4] = 8;
    r[5] = 0;
    r[6] = r[15];
    f.call(kRequest, fn_8c0532e0, 0x8c041a00);
have_height:
    r[0] = r[8] * r[9] * f.ld32(r[15]);
    r[15] += 4;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Mode count: *r6 = r5, *r7 = the count of the first matching row. r8 = mode, r9 = flag,
// r10 = r7, r11 = the sub-mode.
TAVUN_FUNCTION(fn_8c042220) {
    Fn f(ctx, mem, resume_pc, 0x8c042220);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042220: goto entry;
    case 0x8c04224e: goto have_index;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[7];
    r[11] = 0;
    f.st32(r[6], r[5]);
    if ((r[8] & 0x42) == 0x42) {
        r[4] = r[8];
        f.call(kTableIndex, fn_8c0437c0, 0x8c04224e);
    have_index:
        r[11] = r[0];
    }
    {
        const u32 m = r[8];
        const bool f42 = (m & 0x42) == 0x42, f20 = (m & 0x2c) == 0x20, b0 = (m & 1) != 0, b5 = (m & 0x20) != 0;
        if (r[9] != 0) {
            if (f42 && (b0 || !f20)) r[1] = f.ld32(kCountTableA + 4 * r[11]);
            else if (f42) r[1] = f.ld32(kCountTableB + 4 * r[11]);
            else if (!b5) r[1] = 4;
            else if (b0) r[1] = 1;
            else if (f20) r[1] = 2;
            else r[1] = 1;
        } else {
            if (b0) r[1] = 0;
            else if (f42 && f20) r[1] = f.ld32(kCountTableB + 4 * r[11]);
            else if (f42) r[1] = f.ld32(kCountTableA + 4 * r[11]);
            else if (f20) r[1] = 2;
            else r[1] = 1;
        }
    }
    f.st32(r[10], r[1]);
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Tile counts: columns 10, 20 or 40 and rows 8 or 15 of the render target.
TAVUN_FUNCTION(fn_8c042380) {
    Fn f(ctx, mem, resume_pc, 0x8c042380);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042380: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    {
        const bool doubled = r[7] != 0, wide = (r[4] & 0x10) != 0;
        r[1] = doubled && wide ? 40 : (doubled || wide ? 20 : 10);
        r[2] = doubled || (r[4] & 0x20) != 0 ? 15 : 8;
    }
    if (r[5] != 0) f.st32(r[5], r[1]);
    if (r[6] != 0) f.st32(r[6], r[2]);
    r[0] = 0;
    return f.rts();
}

// Set interrupt handler: entry r4 = handler, argument, index, written with SR.IMASK 15.
TAVUN_FUNCTION(fn_8c040da0) {
    Fn f(ctx, mem, resume_pc, 0x8c040da0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040da0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kernel::imask(ctx);
    kernel::set_imask(ctx, 15);
    r[2] = gfx_irq_table::kBase + gfx_irq_table::kEntries + gfx_irq_table::kEntrySize * r[4];
    f.st32(r[2] + gfx_irq_table::kHandler, r[5]);
    f.st32(r[2] + gfx_irq_table::kArgument, r[6]);
    f.st32(r[2] + gfx_irq_table::kIndex, r[4]);
    kernel::set_imask(ctx, r[1]);
    r[0] = 0;
    return f.rts();
}

// Restore mask: SR.IMASK = the level saved at attach, refused inside the handler.
TAVUN_FUNCTION(fn_8c041700) {
    Fn f(ctx, mem, resume_pc, 0x8c041700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041700: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(gfx_irq_table::kBase + gfx_irq_table::kCurrent) != 0) {
        r[0] = kRefused;
        return f.rts();
    }
    kernel::set_imask(ctx, f.ld32(gfx_irq_table::kBase + gfx_irq_table::kSavedLevel) & 15);
    r[0] = 0;
    return f.rts();
}

// Upload gate: upload_dma_enable = (r4 != 0), refused inside the handler. r8 = r4.
TAVUN_FUNCTION(fn_8c041620) {
    Fn f(ctx, mem, resume_pc, 0x8c041620);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041620: goto entry;
    case 0x8c04162e: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(gfx_irq_table::kInHandler, fn_8c042580, 0x8c04162e);
asked:
    if (r[0] != 0) {
        r[0] = kRefused;
    } else {
        f.st32(kUploadDmaEnable, r[8] != 0 ? 1 : 0);
        r[0] = 0;
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c040d20, gfx_display_update, 0x8c040da0),
    TAVUN_ROW(0x8c040740, fn_8c040740, 0x8c040960),
    TAVUN_ROW(0x8c041760, fn_8c041760, 0x8c041776),
    TAVUN_ROW(0x8c041776, fn_8c041776, 0x8c041846),
    TAVUN_ROW(0x8c041846, fn_8c041846, 0x8c0418c0),
    TAVUN_ROW(0x8c0418c0, fn_8c0418c0, 0x8c0418f6),
    TAVUN_ROW(0x8c0418f6, gfx_fb_set_sof, 0x8c0419c8),
    TAVUN_ROW(0x8c0419c8, fn_8c0419c8, 0x8c041a60),
    TAVUN_ROW(0x8c042220, fn_8c042220, 0x8c042380),
    TAVUN_ROW(0x8c042380, fn_8c042380, 0x8c0423c0),
    TAVUN_ROW(0x8c040da0, fn_8c040da0, 0x8c040e20),
    TAVUN_ROW(0x8c041700, fn_8c041700, 0x8c041760),
    TAVUN_ROW(0x8c041620, fn_8c041620, 0x8c041680),
};

}  // namespace orvex::gen
