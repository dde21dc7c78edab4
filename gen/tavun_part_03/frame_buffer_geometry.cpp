// Frame-buffer geometry. The computation keeps its three data tables (bits per pixel, two
// five-entry vertical scale tables) and the 29-word parameter record in its frame; divisions
// are signed and truncate toward zero. A bits-per-pixel value other than 16, 24 and 32 leaves
// the pack mode, read depth and dither words as the frame held them.
#include "gen/tavun_part_03/frame_buffer_geometry.h"

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace di = gfx_display_image;

constexpr u32 kImage = di::kBase;
constexpr u32 kBitsTable = 0x8c10bbd4, kScaleTable1 = 0x8c10bbec, kScaleTable2 = 0x8c10bc00;
constexpr u32 kReadWidthCopy = 128, kColumns = 156, kBands = 160, kCleared1 = 164, kCleared2 = 168;
constexpr u32 kTableIndex = 192;

// Parameter record words.
constexpr u32 kReadWidth = 0, kReadLines = 4, kModulus = 8, kHScale = 12, kVScale = 16, kYCoeff0 = 20,
              kYCoeff1 = 24, kFieldSelect = 28, kEnable = 32, kFieldFlag = 36, kLineDouble = 40, kDither = 44,
              kPackMode = 48, kKValue = 52, kAlphaThreshold = 56, kReadDepth = 60, kConcat = 64, kStride = 68,
              kBurstA = 72, kBurstB = 76, kBurstC = 80, kClipXMax = 84, kClipXMin = 88, kClipYMax = 92,
              kClipYMin = 96, kStripEnable = 100, kStripSize = 104, kClockDivider = 108, kChroma = 112;
constexpr u32 kRecordBytes = 116;
// Frame: bits table at +0 (6 words), scale tables at +24 and +44 (5 words each), record at +64.
constexpr u32 kFrameBits = 0, kFrameScale1 = 24, kFrameScale2 = 44, kFrameRecord = 64;
constexpr u32 kFrameBytes = kFrameRecord + kRecordBytes;

// The images written by the apply, in order; the last two get bits forced for the write.
struct ImageWrite {
    u32 reg, image, clear, set;
};
constexpr ImageWrite kImageWrites[] = {
    {0x68, di::kFbXClip, 0, 0},    {0x6c, di::kFbYClip, 0, 0},  {0x5c, di::kFbRSize, 0, 0},
    {0x4c, di::kFbWLinestride, 0, 0}, {0x118, di::kYCoeff, 0, 0}, {0xf4, di::kScalerCtl, 0, 0},
    {0x48, di::kFbWCtrl, 0, 0},    {0x44, di::kFbRCtrl, 1, 0},  {0xe8, di::kVoControl, 0, 8},
};
constexpr u32 kImageWriteCount = 9, kFirstImageReturn = 0x8c0446c0;

}  // namespace

TAVUN_FUNCTION(fn_8c04469c) {
    Fn f(ctx, mem, resume_pc, 0x8c04469c);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c04469c: goto entry;
    default:
        if ((step = step_at(f.at(), kFirstImageReturn, kImageWriteCount)) < 0) return f.miss();
        step += 1;
        goto writes;
    }
entry:
    f.enter();
    f.push(ctx.pr);
writes:
    for (; step < int(kImageWriteCount); ++step) {
        const ImageWrite& w = kImageWrites[step];
        r[4] = w.reg;
        r[5] = (f.ld32(kImage + w.image) & ~w.clear) | w.set;
        f.call(0x8c040700, gfx_pvr_write_reg, kFirstImageReturn + 4 * step);
    }
    ctx.pr = f.pop();
    return f.rts();
}

// r2 = the record at the caller's stack pointer.
TAVUN_FUNCTION(fn_8c044740) {
    Fn f(ctx, mem, resume_pc, 0x8c044740);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c044740: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = r[15];
    {
        const auto p = [&](u32 offset, u32 mask) { return f.ld32(r[2] + offset) & mask; };
        f.st32(kImage + di::kFbXClip, p(kClipXMin, 0x7ff) | p(kClipXMax, 0x7ff) << 16);
        f.st32(kImage + di::kFbYClip, p(kClipYMin, 0x7ff) | p(kClipYMax, 0x7ff) << 16);
        f.st32(kImage + di::kBurst, p(kBurstA, 0xf) | p(kBurstB, 0x1f) << 4 | p(kBurstC, 0xf) << 9);
        f.st32(kImage + kReadWidthCopy, p(kReadWidth, ~0u));
        f.st32(kImage + di::kReadLines, p(kReadLines, ~0u));
        r[1] = f.ld32(kImage + di::kVerticalAdjust);
        r[3] = s32(r[1]) > 0 ? (p(kReadLines, ~0u) - r[1]) & 0x3ff : p(kReadLines, 0x3ff);
        f.st32(kImage + di::kFbRSize, p(kReadWidth, 0x3ff) | r[3] << 10 | p(kModulus, 0x3ff) << 20);
        f.st32(kImage + di::kYCoeff, p(kYCoeff0, 0xff) | p(kYCoeff1, 0xff) << 8);
        f.st32(kImage + di::kScalerCtl, p(kVScale, 0xffff) | p(kHScale, 1) << 16 | p(kFieldSelect, 1) << 18);
        f.st32(kImage + di::kFbWLinestride, p(kStride, 0x1ff));
        f.st32(kImage + di::kFbWCtrl,
               p(kPackMode, 7) | p(kDither, 1) << 3 | p(kKValue, 0xff) << 8 | p(kAlphaThreshold, 0xff) << 16);
        f.st32(kImage + di::kFbRCtrl, p(kEnable, 1) | p(kLineDouble, 1) << 1 | p(kReadDepth, 3) << 2 |
                                          p(kConcat, 7) << 4 | p(kChroma, 0xff) << 8 | p(kStripSize, 0x1f) << 16 |
                                          p(kStripEnable, 1) << 22 | p(kClockDivider, 1) << 23);
    }
    return f.rts();
}

// r14 = the record in the frame; the values are worked out in one block before any call.
TAVUN_FUNCTION(fn_8c0448e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0448e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0448e0: goto entry;
    case 0x8c044e80: goto copied;
    case 0x8c044e88: goto packed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrameBytes;
    for (u32 i = 0; i < 6; ++i) f.st32(r[15] + kFrameBits + 4 * i, f.ld32(kBitsTable + 4 * i));
    for (u32 i = 0; i < 5; ++i) f.st32(r[15] + kFrameScale1 + 4 * i, f.ld32(kScaleTable1 + 4 * i));
    for (u32 i = 0; i < 5; ++i) f.st32(r[15] + kFrameScale2 + 4 * i, f.ld32(kScaleTable2 + 4 * i));
    r[14] = r[15] + kFrameRecord;
    {
        const auto put = [&](u32 offset, s32 v) { f.st32(r[14] + offset, u32(v)); };
        const s32 bpp = s32(f.ld32(r[15] + kFrameBits + 4 * r[4]));
        const u32 a = f.ld32(kImage + di::kModeFlags);
        const s32 w = s32(f.ld32(kImage + di::kWidth)), h = s32(f.ld32(kImage + di::kHeight));
        const u32 k = f.ld32(kImage + kTableIndex);
        const bool progressive = (a & 1) != 0, full = (a & 0x20) != 0, tall_pal = (a & 0x42) == 0x42;
        const bool field = !progressive && (a & 0x2c) != 0;
        const bool field_full = !progressive && (a & 0x2c) == 0x20;
        put(kFieldFlag, field);
        put(kEnable, 1);
        for (u32 zero : {kKValue, kAlphaThreshold, kConcat, kChroma, kStripSize, kStripEnable}) put(zero, 0);
        s32 lines = 1, extra = 0;
        put(kClockDivider, progressive);
        if (!progressive) {
            lines = field ? 2 : 1;
            extra = field ? 0 : 1;
        }
        if (bpp == 16) {
            put(kPackMode, r[4] == 3 ? 3 : r[4] == 1 ? 0 : 1);
            put(kReadDepth, r[4] == 3 ? 0 : r[4] == 1 ? 0 : 1);
            put(kDither, 0);
        } else if (bpp == 24) {
            put(kPackMode, 4);
            put(kReadDepth, 2);
            put(kDither, 0);
        } else if (bpp == 32) {
            put(kPackMode, 6);
            put(kReadDepth, 3);
            put(kDither, 0);
        }
        put(kLineDouble, progressive && !full);
        put(kFieldSelect, 0);
        const s32 bits_per_line = bpp * w, words = bits_per_line / 32, half = h / 2 - 1;
        put(kStride, bits_per_line / 64);
        put(kReadWidth, words - 1);
        f.st32(kImage + di::kField1Offset, 0);
        f.st32(kImage + di::kField2Offset, u32(w * (bpp / 8)));
        s32 read_lines = field && full ? half : h - 1;
        s32 modulus = field && full ? words + 1 : 1;
        put(kHScale, 0);
        read_lines -= 1;
        if (field_full) {
            put(kVScale, tall_pal ? s32(f.ld32(r[15] + kFrameScale2 + 4 * k)) : 0x800);
            f.st32(kImage + di::kField1Offset, 0);
            f.st32(kImage + di::kField2Offset, 0);
            modulus = 1;
            read_lines -= 1;
        } else {
            put(kVScale, progressive ? 0x400
                         : tall_pal  ? s32(f.ld32(r[15] + kFrameScale1 + 4 * k))
                         : full      ? 0x401
                                     : 0x400);
        }
        read_lines -= 1;
        put(kReadLines, read_lines);
        put(kModulus, modulus);
        put(kYCoeff0, 64);
        put(kYCoeff1, 128);
        f.st32(kImage + kColumns, u32(w / 32));
        const u32 bands = u32(extra + (h * lines) / 32);
        f.st32(kImage + kBands, bands > 15 ? 15 : bands);
        put(kBurstA, 6);
        put(kBurstB, 9);
        put(kBurstC, bpp == 16 ? 8 : 11);
        put(kClipXMin, 0);
        put(kClipXMax, w - 1);
        put(kClipYMin, 0);
        put(kClipYMax, field_full ? half : h - 1);
    }
    r[15] -= kRecordBytes;
    r[1] = r[15];
    r[2] = r[14];
    r[0] = kRecordBytes;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c044e80);
copied:
    f.call(0x8c044740, fn_8c044740, 0x8c044e88);
packed:
    r[15] += kRecordBytes;
    f.st32(kImage + kCleared1, 0);
    f.st32(kImage + kCleared2, 0);
    r[0] = 0;
    r[15] += kFrameBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0451ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0451ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0451ec: goto entry;
    case 0x8c045200: goto computed;
    case 0x8c045208: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(kImage + di::kPixelFormat, r[4]);
    r[5] = 0;
    f.call(0x8c0448e0, fn_8c0448e0, 0x8c045200);
computed:
    f.call(0x8c04469c, fn_8c04469c, 0x8c045208);
written:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04469c, fn_8c04469c, 0x8c044740),
    TAVUN_ROW(0x8c044740, fn_8c044740, 0x8c0448e0),
    TAVUN_ROW(0x8c0448e0, fn_8c0448e0, 0x8c044f00),
    TAVUN_ROW(0x8c0451ec, fn_8c0451ec, 0x8c045220),
};

}  // namespace orvex::gen
