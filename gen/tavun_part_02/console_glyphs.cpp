// The framebuffer console's character drawing. The writers store only the pixels of set glyph
// bits: the body in the text colour and a drop shadow to the right and below in the shadow
// colour, 16 bits a pixel whatever the frame's depth. A store that would land outside video
// memory is dropped (a cell near the frame's end, or a frame description that is not one).
// Writer registers: r1 the row or group counter, r2 the column, r3 the row's bits, r4 the next
// glyph byte, r5 the row's origin; the line stride stays on the stack.
#include "gen/tavun_part_02/console_glyphs.h"

#include "gen/records/fb_console.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/units.h"

namespace orvex::gen {

namespace fb_console {

u32 pixel_value(u32 mode, u32 colour, u32 other) {
    switch (mode) {
    case 0: return ((colour & 0xf80000) >> 9) | ((colour & 0xf800) >> 6) | ((colour & 0xff) >> 3);
    case 1: return ((colour & 0xf80000) >> 8) | ((colour & 0xfc00) >> 5) | ((colour & 0xff) >> 3);
    case 2:
    case 3: return colour & 0xffffff;
    default: return other;
    }
}

}  // namespace fb_console

namespace {

namespace fc = fb_console;

// One store of a set bit: pixel (xm * c + xa, y) of the row, body or shadow.
struct Dot {
    u32 xm, xa, y;
    bool shadow;
};

constexpr Dot kDots8x8[] = {{1, 0, 0, false}, {1, 1, 0, true}, {1, 0, 1, true}};
constexpr Dot kDots8x16[] = {
    {1, 0, 0, false}, {1, 0, 1, false}, {1, 1, 0, true}, {1, 1, 1, true}, {1, 0, 2, true}};
constexpr Dot kDots16x16[] = {{2, 0, 0, false}, {2, 1, 0, false}, {2, 0, 1, false},
                              {2, 1, 1, false}, {2, 2, 0, true},  {2, 2, 1, true},
                              {2, 0, 2, true},  {2, 1, 2, true}};
constexpr Dot kDotsBoot[] = {{1, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, false},
                             {1, 1, 1, false}, {1, 2, 0, true},  {1, 2, 1, true},
                             {1, 0, 2, true},  {1, 1, 2, true}};

bool in_video_memory(u32 address) {
    const u32 p = address & sh4::kAddrMask;
    return (p >= 0x04000000 && p + 2 <= 0x04800000) || (p >= 0x05000000 && p + 2 <= 0x05800000);
}

// The stores of the set bit in column r2 of the row at r5, in order.
template <std::size_t N>
void draw_bit(Fn& f, const Dot (&dots)[N]) {
    u32* r = f.r;
    const u32 stride = f.stack_word(0);
    for (const Dot& d : dots) {
        const u32 a = r[5] + 2 * (d.xm * r[2] + d.xa + stride * d.y);
        if (in_video_memory(a)) f.st16(a, d.shadow ? r[7] : r[6]);
    }
}

// Three glyph bytes as a 24-bit word, the glyph address advanced past them.
void take_three_bytes(Fn& f) {
    u32* r = f.r;
    r[3] = (f.ld8(r[4]) & 0xff) << 16;
    r[3] |= (f.ld8(r[4] + 1) & 0xff) << 8;
    r[3] |= f.ld8(r[4] + 2) & 0xff;
    r[4] += 3;
}

void next_line(Fn& f, u32 lines) { f.r[5] += 2 * lines * f.stack_word(0); }

// The three writers of the 8x8 font: 8 rows of one byte, mask 0x80 >> c.
template <u32 Self, u32 RowPc, u32 ColumnPc, u32 RowLines, std::size_t N>
void write_8x8(Fn& f, const Dot (&dots)[N]) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case RowPc: goto row;
    case ColumnPc: goto column;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
row:
    r[3] = f.ld8(r[4]) & 0xff;
    r[4] += 1;
    r[2] = 0;
column:
    r[0] = 0x80u >> r[2];
    if (r[3] & r[0]) draw_bit(f, dots);
    r[2] += 1;
    if (s32(r[2]) < 8) {
        f.loop_head(ColumnPc);
        goto column;
    }
    next_line(f, RowLines);
    r[1] += 1;
    if (s32(r[1]) < 8) {
        f.loop_head(RowPc);
        goto row;
    }
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c031326) {
    Fn f(ctx, mem, resume_pc, 0x8c031326);
    write_8x8<0x8c031326, 0x8c03133a, 0x8c031342, 1>(f, kDots8x8);
}

TAVUN_FUNCTION(fn_8c0313b2) {
    Fn f(ctx, mem, resume_pc, 0x8c0313b2);
    write_8x8<0x8c0313b2, 0x8c0313c6, 0x8c0313ce, 2>(f, kDots8x16);
}

TAVUN_FUNCTION(fn_8c031460) {
    Fn f(ctx, mem, resume_pc, 0x8c031460);
    write_8x8<0x8c031460, 0x8c031474, 0x8c03147c, 2>(f, kDots16x16);
}

// 12x24 glyph: 12 groups of three bytes, each two rows of 12 columns.
TAVUN_FUNCTION(fn_8c03154c) {
    Fn f(ctx, mem, resume_pc, 0x8c03154c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03154c: goto entry;
    case 0x8c031560: goto group;
    case 0x8c031580: goto first_row;
    case 0x8c031620: goto second_row;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
group:
    take_three_bytes(f);
    r[2] = 0;
first_row:
    r[0] = 0x800000u >> r[2];
    if (r[3] & r[0]) draw_bit(f, kDotsBoot);
    r[2] += 1;
    if (s32(r[2]) < 12) {
        f.loop_head(0x8c031580);
        goto first_row;
    }
    next_line(f, 1);
    r[2] = 0;
second_row:
    r[0] = 0x800u >> r[2];
    if (r[3] & r[0]) draw_bit(f, kDotsBoot);
    r[2] += 1;
    if (s32(r[2]) < 12) {
        f.loop_head(0x8c031620);
        goto second_row;
    }
    next_line(f, 1);
    r[1] += 1;
    if (s32(r[1]) < 12) {
        f.loop_head(0x8c031560);
        goto group;
    }
    return f.rts();
}

// 24x24 glyph: 24 rows of three bytes.
TAVUN_FUNCTION(fn_8c0316f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0316f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0316f4: goto entry;
    case 0x8c031708: goto row;
    case 0x8c031728: goto column;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
row:
    take_three_bytes(f);
    r[2] = 0;
column:
    r[0] = 0x800000u >> r[2];
    if (r[3] & r[0]) draw_bit(f, kDotsBoot);
    r[2] += 1;
    if (s32(r[2]) < 24) {
        f.loop_head(0x8c031728);
        goto column;
    }
    next_line(f, 1);
    r[1] += 1;
    if (s32(r[1]) < 24) {
        f.loop_head(0x8c031708);
        goto row;
    }
    return f.rts();
}

// The character drawer. r14 the code, r13 the destination, r12 and r11 the text and shadow
// pixels, r10 the glyph address.
TAVUN_FUNCTION(fn_8c0317f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0317f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0317f2: goto entry;
    case 0x8c031918: goto boot_glyph;
    case 0x8c0319fe: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = u32(s32(f.ld32(fc::kConsole + fc::kBitsPerPixel)) >> 3);
    r[13] = f.ld32(fc::kConsole + fc::kFrameBase) +
            r[1] * f.ld32(fc::kConsole + fc::kCursorY) * f.ld32(fc::kConsole + fc::kLineStride) +
            r[1] * f.ld32(fc::kConsole + fc::kCursorX);
    r[2] = f.ld32(fc::kConsole + fc::kPixelMode);
    r[3] = f.ld32(fc::kConsole + fc::kTextColour);
    r[12] = fc::pixel_value(r[2], r[3], r[3] & 0xffffff);
    r[3] = f.ld32(fc::kConsole + fc::kShadowColour);
    r[11] = fc::pixel_value(r[2], r[3], r[3] & 0xffffff);
    if (f.ld32(fc::kConsole + fc::kFontKind) != 0) {
        r[10] = fc::kFont8x8 + 8 * r[14];
        goto choose;
    }
    r[4] = fc::kBootFontKind;
    r[5] = r[14];
    f.call(0x8c04ea6e, fn_8c04ea6e, 0x8c031918);
boot_glyph:
    r[10] = r[0] + fc::kBootFontBase;
choose:
    f.push(f.ld32(fc::kConsole + fc::kLineStride));
    r[4] = r[10];
    r[5] = r[13];
    r[6] = r[12];
    r[7] = r[11];
    switch (f.ld32(fc::kConsole + fc::kFontKind)) {
    case 0:
        if (r[14] < 256) {
            f.call(0x8c03154c, fn_8c03154c, 0x8c0319fe);
        } else {
            f.call(0x8c0316f4, fn_8c0316f4, 0x8c0319fe);
        }
        break;
    case 1: f.call(0x8c031460, fn_8c031460, 0x8c0319fe); break;
    case 2: f.call(0x8c0313b2, fn_8c0313b2, 0x8c0319fe); break;
    default: f.call(0x8c031326, fn_8c031326, 0x8c0319fe); break;
    }
drawn:
    r[15] += 4;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c031326, fn_8c031326, 0x8c0313b0),
    TAVUN_ROW(0x8c0313b2, fn_8c0313b2, 0x8c031460),
    TAVUN_ROW(0x8c031460, fn_8c031460, 0x8c03154c),
    TAVUN_ROW(0x8c03154c, fn_8c03154c, 0x8c0316f4),
    TAVUN_ROW(0x8c0316f4, fn_8c0316f4, 0x8c0317f2),
    TAVUN_ROW(0x8c0317f2, fn_8c0317f2, 0x8c031a24),
};

}  // namespace orvex::gen
