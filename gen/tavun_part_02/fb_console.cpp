// The framebuffer text console. The set-up takes the displayed frame's format, size and
// address from the display registers; clear and print store straight into video memory. Two
// mends: the print stops at a text's zero byte even right after a lead byte, and the clear drops
// stores that would leave video memory (the glyph writers do the same); the formatted print is
// bounded by its 1024-byte buffer (1023 characters and the zero byte).
#include "gen/tavun_part_02/fb_console.h"

#include "gen/records/fb_console.h"
#include "gen/tavun_part_02/console_glyphs.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fc = fb_console;

constexpr u32 kBufferSize = 1024;

u32 field(u32 offset) { return fc::kConsole + offset; }

struct FontMetrics {
    u32 cell_width, cell_height, wide, narrow, line;
};
constexpr FontMetrics kMetrics[] = {
    {24, 24, 24, 12, 24}, {16, 16, 16, 16, 16}, {8, 16, 8, 8, 16}, {8, 8, 8, 8, 8}};

bool lead_byte(u32 b) { return (b >= 0x80 && b <= 0x9f) || b >= 0xe0; }

bool in_video_memory(u32 address, u32 size) {
    const u32 p = address & sh4::kAddrMask;
    return (p >= 0x04000000 && p + size <= 0x04800000) ||
           (p >= 0x05000000 && p + size <= 0x05800000);
}

}  // namespace

// Font set-up. Unknown kinds keep the metrics.
TAVUN_FUNCTION(fn_8c031130) {
    Fn f(ctx, mem, resume_pc, 0x8c031130);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031130: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] < 4) {
        const FontMetrics& m = kMetrics[r[4]];
        f.st32(field(fc::kCellWidth), m.cell_width);
        f.st32(field(fc::kCellHeight), m.cell_height);
        f.st32(field(fc::kWideAdvance), m.wide);
        f.st32(field(fc::kNarrowAdvance), m.narrow);
        f.st32(field(fc::kLineAdvance), m.line);
    }
    f.st32(field(fc::kFontKind), r[4]);
    f.st32(field(fc::kCursorX), 0);
    f.st32(field(fc::kCursorY), 0);
    f.st32(field(fc::kTextColour), fc::kDefaultTextColour);
    f.st32(field(fc::kShadowColour), fc::kDefaultShadowColour);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03120c) {
    Fn f(ctx, mem, resume_pc, 0x8c03120c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03120c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(field(fc::kCursorX), r[4]);
    f.st32(field(fc::kMarginX), r[4]);
    f.st32(field(fc::kCursorY), r[5]);
    return f.rts();
}

// Any mode above 3 answers the mode itself.
TAVUN_FUNCTION(fn_8c031298) {
    Fn f(ctx, mem, resume_pc, 0x8c031298);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031298: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = fc::pixel_value(r[4], r[5], r[4]);
    return f.rts();
}

// Print. r14 the next text byte.
TAVUN_FUNCTION(fn_8c031a24) {
    Fn f(ctx, mem, resume_pc, 0x8c031a24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031a24: goto entry;
    case 0x8c031a2e: goto next_byte;
    case 0x8c031a6a: goto wide_drawn;
    case 0x8c031ab6: goto narrow_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
next_byte:
    r[4] = f.ld8(r[14]) & 0xff;
    r[14] += 1;
    if (r[4] == 0) goto leave;
    if (lead_byte(r[4])) {
        r[1] = f.ld8(r[14]) & 0xff;
        // A lead byte right before the zero byte pairs with it, and the text ends there.
        if (r[1] != 0) r[14] += 1;
        r[4] = (r[4] << 8) | r[1];
        f.call(0x8c0317f2, fn_8c0317f2, 0x8c031a6a);
    wide_drawn:
        f.st32(field(fc::kCursorX), f.ld32(field(fc::kCursorX)) + f.ld32(field(fc::kWideAdvance)));
    } else if (r[4] == '\n') {
        f.st32(field(fc::kCursorX), f.ld32(field(fc::kMarginX)));
        f.st32(field(fc::kCursorY), f.ld32(field(fc::kCursorY)) + f.ld32(field(fc::kLineAdvance)));
    } else if (r[4] != '\r') {
        f.call(0x8c0317f2, fn_8c0317f2, 0x8c031ab6);
    narrow_drawn:
        f.st32(field(fc::kCursorX), f.ld32(field(fc::kCursorX)) + f.ld32(field(fc::kNarrowAdvance)));
    }
    f.loop_head(0x8c031a2e);
    goto next_byte;
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Formatted print. Frame: pr, the 1024-byte buffer below it, the formatter's argument cursor
// pushed as its stack word; the format is the caller's first stack word.
TAVUN_FUNCTION(fn_8c031af0) {
    Fn f(ctx, mem, resume_pc, 0x8c031af0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031af0: goto entry;
    case 0x8c031b18: goto formatted;
    case 0x8c031b24: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kBufferSize;
    r[1] = r[15] + kBufferSize + 8;  // the word after the format
    if (r[1] & 3) r[1] += 4;
    f.push(r[1]);
    bounded_string_args(r, r[15] + 4, kBufferSize, f.ld32(r[15] + kBufferSize + 8));
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c031b18);
formatted:
    r[15] += 4;
    r[4] = r[15];
    f.call(0x8c031a24, fn_8c031a24, 0x8c031b24);
printed:
    r[15] += kBufferSize;
    ctx.pr = f.pop();
    return f.rts();
}

// Clear: n pixels of the frame description, 16 or 32 bits each by the pixel mode. Registers:
// r1 the count, r2 the index, r3 the frame, r5 the pixel mode, r6 the pixel value.
TAVUN_FUNCTION(fn_8c031b44) {
    Fn f(ctx, mem, resume_pc, 0x8c031b44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031b44: goto entry;
    case 0x8c031b58: goto converted;
    case 0x8c031b80: goto store;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = f.ld32(field(fc::kPixelMode));
    f.call(0x8c031298, fn_8c031298, 0x8c031b58);
converted:
    r[6] = r[0];
    r[5] = f.ld32(field(fc::kPixelMode));
    r[1] = f.ld32(field(fc::kLineStride)) * f.ld32(field(fc::kLineCount));
    r[3] = f.ld32(field(fc::kFrameBase));
    r[2] = 0;
    if (r[5] > 3) goto leave;
store:
    if (s32(r[2]) >= s32(r[1])) goto leave;
    if (r[5] < 2) {
        if (in_video_memory(r[3] + 2 * r[2], 2)) f.st16(r[3] + 2 * r[2], r[6]);
    } else {
        if (in_video_memory(r[3] + 4 * r[2], 4)) f.st32(r[3] + 4 * r[2], r[6]);
    }
    r[2] += 1;
    f.loop_head(0x8c031b80);
    goto store;
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// Set-up: a wait of 10,000,000 passes (passes left in r1), then the frame description from
// the display registers and the font set-up for the boot ROM font.
TAVUN_FUNCTION(fn_8c031bf0) {
    Fn f(ctx, mem, resume_pc, 0x8c031bf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031bf0: goto entry;
    case 0x8c031c02: goto wait;
    case 0x8c031cd6: goto font_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = fc::kSetUpWaitRounds;
wait:
    f.spin(0x8c031c02, r[1], rule::kLoopHead);
    r[1] = f.ld32(fc::kFbRCtrl);
    r[2] = f.ld32(fc::kFbRSof1);
    r[3] = f.ld32(fc::kFbRSize);
    r[5] = f.ld32(fc::kFbWLinestride);
    switch ((r[1] >> 2) & 3) {
    case 0: f.st32(field(fc::kPixelMode), 0); f.st32(field(fc::kBitsPerPixel), 16); break;
    case 1: f.st32(field(fc::kPixelMode), 1); f.st32(field(fc::kBitsPerPixel), 16); break;
    case 2: f.st32(field(fc::kPixelMode), 3); f.st32(field(fc::kBitsPerPixel), 24); break;
    default: f.st32(field(fc::kPixelMode), 2); f.st32(field(fc::kBitsPerPixel), 32); break;
    }
    f.st32(field(fc::kLineStride), r[5] << 2);
    f.st32(field(fc::kLineCount), ((r[3] & 0xffc00) >> 10) + 1);
    if (((r[3] & 0x3ff00000) >> 20) != 1)
        f.st32(field(fc::kLineCount), f.ld32(field(fc::kLineCount)) * 2);
    f.st32(field(fc::kFrameBase), r[2] + fc::kVideoMemory32);
    r[4] = 0;
    f.call(0x8c031130, fn_8c031130, 0x8c031cd6);
font_set:
    ctx.pr = f.pop();
    return f.rts();
}

// Fatal message: the frame cleared to blue and the text printed from (50, 50). The text's
// address waits on the stack.
TAVUN_FUNCTION(fn_8c031d00) {
    Fn f(ctx, mem, resume_pc, 0x8c031d00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031d00: goto entry;
    case 0x8c031d0c: goto set_up;
    case 0x8c031d14: goto cleared;
    case 0x8c031d1c: goto placed;
    case 0x8c031d22: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call(0x8c031bf0, fn_8c031bf0, 0x8c031d0c);
set_up:
    r[4] = fc::kFatalBackground;
    f.call(0x8c031b44, fn_8c031b44, 0x8c031d14);
cleared:
    r[4] = fc::kFatalMargin;
    r[5] = fc::kFatalMargin;
    f.call(0x8c03120c, fn_8c03120c, 0x8c031d1c);
placed:
    r[4] = f.ld32(r[15]);
    f.call(0x8c031a24, fn_8c031a24, 0x8c031d22);
printed:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c031130, fn_8c031130, 0x8c03120c),
    TAVUN_ROW(0x8c03120c, fn_8c03120c, 0x8c03122a),
    TAVUN_ROW(0x8c031298, fn_8c031298, 0x8c031326),
    TAVUN_ROW(0x8c031a24, fn_8c031a24, 0x8c031af0),
    TAVUN_ROW(0x8c031af0, fn_8c031af0, 0x8c031b3a),
    TAVUN_ROW(0x8c031b44, fn_8c031b44, 0x8c031bf0),
    TAVUN_ROW(0x8c031bf0, fn_8c031bf0, 0x8c031ce6),
    TAVUN_ROW(0x8c031d00, fn_8c031d00, 0x8c031d26),
};

}  // namespace orvex::gen
