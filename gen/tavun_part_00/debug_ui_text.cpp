// Text of debug UI objects. Every glyph is one sprite of a translucent sprite entry with the
// font's colour at one depth per call; a glyph is drawn only when its whole cell lies inside
// the object's rect (strictly inside rect grown by one pixel). Three mends: a text ending in
// '&' ends there instead of reading past its terminator; bytes 0x80 to 0x9f draw nothing (their
// glyph entries lie beyond the 96 of the font's tables) though the cursor still advances; and
// formatting is bounded by the 1024-byte buffer (1023 characters and the zero byte).
#include "gen/tavun_part_00/debug_ui_text.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_01/debug_ui_texture.h"
#include "gen/tavun_part_01/sprites.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kNextDepth = 0x8c0189dc;
constexpr u32 kSelectTexture = 0x8c02cbfc;

// The frame of the text drawing: the GlyphQuad, then the depth and the four bounds.
constexpr u32 kQuad = 0, kDepth = 32, kLeft = 36, kTop = 40, kRight = 44, kBottom = 48;
constexpr u32 kFrameBytes = 52;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void put_real(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }
float as_float(u32 v) { return float(s32(v)); }

}  // namespace

// Text: r14 the object, r13 the text, r12 the font, r11 the cell width, r10 the line height,
// r9 the glyph index.
TAVUN_FUNCTION(fn_8c017fc8) {
    Fn f(ctx, mem, resume_pc, 0x8c017fc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c017fc8: goto entry;
    case 0x8c017fe2: goto font_found;
    case 0x8c017fee: goto depth_taken;
    case 0x8c017ff8: goto texture_found;
    case 0x8c018002: goto texture_bound;
    case 0x8c01800c: goto entry_begun;
    case 0x8c018018: goto header_written;
    case 0x8c018060: goto next_byte;
    case 0x8c01811c: goto glyph_done;
    case 0x8c01814c: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrameBytes;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c017fe2);
font_found:
    r[12] = r[0];
    r[4] = f.ld32(ui::kRootWord);
    f.call(kNextDepth, fn_8c0189dc, 0x8c017fee);
depth_taken:
    put_real(f, r[15] + kDepth, ctx.fr[0]);
    r[4] = r[12];
    f.call(0x8c016840, fn_8c016840, 0x8c017ff8);
texture_found:
    r[4] = r[0];
    f.call(kSelectTexture, fn_8c02cbfc, 0x8c018002);
texture_bound:
    r[4] = 1;
    f.call(0x8c025674, fn_8c025674, 0x8c01800c);
entry_begun:
    r[4] = f.ld32(r[12] + ui::kTextColour);
    f.call(0x8c0257a8, fn_8c0257a8, 0x8c018018);
header_written:
    r[1] = f.ld32(r[14] + ui::kRectX);
    r[2] = f.ld32(r[14] + ui::kRectY);
    put_real(f, r[15] + kLeft, as_float(r[1]) - 1.0f);
    put_real(f, r[15] + kTop, as_float(r[2]) - 1.0f);
    put_real(f, r[15] + kRight, as_float(r[1] + f.ld32(r[14] + ui::kRectWidth)) + 1.0f);
    put_real(f, r[15] + kBottom, as_float(r[2] + f.ld32(r[14] + ui::kRectHeight)) + 1.0f);
    r[11] = f.ld32(r[12] + ui::kCellWidth);
    r[10] = f.ld32(r[12] + ui::kLineHeight);
next_byte:
    r[0] = f.ld8(r[13]);
    if (r[0] == 0) goto end;
    r[13] += 1;
    if (r[0] == '\n') {
        f.st32(r[14] + ui::kTextCursorX, f.ld32(r[14] + ui::kTextOriginX));
        f.st32(r[14] + ui::kTextCursorY, f.ld32(r[14] + ui::kTextCursorY) + r[10]);
        f.loop_head(0x8c018060);
        goto next_byte;
    }
    if (r[0] == '&') {
        r[0] = f.ld8(r[13]);
        if (r[0] == 0) goto end;  // a text ending in '&' ends there
        r[13] += 1;
    }
    r[9] = u32(s32(s8(u8(r[0] - 32))));
    if (s32(r[9]) <= 0 || r[9] >= ui::kGlyphs) goto glyph_done;
    {
        const float x0 = as_float(f.ld32(r[14] + ui::kRectX) + f.ld32(r[14] + ui::kTextCursorX));
        const float y0 = as_float(f.ld32(r[14] + ui::kRectY) + f.ld32(r[14] + ui::kTextCursorY));
        const float x1 = x0 + as_float(r[11]);
        const float y1 = y0 + as_float(r[10]);
        if (!(x0 > real(f, r[15] + kLeft)) || !(y0 > real(f, r[15] + kTop)) ||
            !(x1 < real(f, r[15] + kRight)) || !(y1 < real(f, r[15] + kBottom)))
            goto glyph_done;
        const u32 q = r[15] + kQuad, i4 = 4 * r[9];
        put_real(f, q, x0);
        put_real(f, q + 4, y0);
        put_real(f, q + 8, x1);
        put_real(f, q + 12, y1);
        f.st32(q + 16, f.ld32(r[12] + ui::kGlyphU0 + i4));
        f.st32(q + 20, f.ld32(r[12] + ui::kGlyphV0 + i4));
        f.st32(q + 24, f.ld32(r[12] + ui::kGlyphU1 + i4));
        f.st32(q + 28, f.ld32(r[12] + ui::kGlyphV1 + i4));
    }
    r[4] = r[15] + kQuad;
    ctx.fr[4] = real(f, r[15] + kDepth);
    f.call(0x8c025814, fn_8c025814, 0x8c01811c);
glyph_done:
    f.st32(r[14] + ui::kTextCursorX, f.ld32(r[14] + ui::kTextCursorX) + r[11]);
    f.loop_head(0x8c018060);
    goto next_byte;
end:
    f.call(0x8c025698, fn_8c025698, 0x8c01814c);
finished:
    r[15] += kFrameBytes;
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Formatted text: a 1028-byte frame, [sp] the object, [sp+4] the 1024-byte buffer; the format
// is the caller's first stack word (sp + 1032) and the values follow it. The formatting core
// runs in its bounded string mode, with the argument cursor pushed as its stack word.
TAVUN_FUNCTION(fn_8c018168) {
    Fn f(ctx, mem, resume_pc, 0x8c018168);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018168: goto entry;
    case 0x8c018190: goto formatted;
    case 0x8c01819c: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 1028;
    f.st32(r[15], r[4]);
    f.push(r[15] + 1036);
    bounded_string_args(r, r[15] + 8, 1024, f.ld32(r[15] + 1036));
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c018190);
formatted:
    r[15] += 4;
    r[4] = f.ld32(r[15]);
    r[5] = r[15] + 4;
    f.call(0x8c017fc8, fn_8c017fc8, 0x8c01819c);
drawn:
    r[15] += 1028;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0181aa) {
    Fn f(ctx, mem, resume_pc, 0x8c0181aa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0181aa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kTextOriginX, r[5]);
    f.st32(r[4] + ui::kTextOriginY, r[6]);
    f.st32(r[4] + ui::kTextCursorX, r[5]);
    f.st32(r[4] + ui::kTextCursorY, r[6]);
    return f.rts();
}

// Line feed: r14 the object; the line count (fr4) waits in the word at sp across the font
// look-up.
TAVUN_FUNCTION(fn_8c0181d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0181d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0181d8: goto entry;
    case 0x8c0181ec: goto font_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.push(fpu::bits(ctx.fr[4]));
    r[14] = r[4];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c0181ec);
font_found:
    f.st32(r[14] + ui::kTextCursorX, f.ld32(r[14] + ui::kTextOriginX));
    ctx.fr[1] = as_float(f.ld32(r[0] + ui::kLineHeight)) * real(f, r[15]);
    ctx.fr[1] = ctx.fr[1] + as_float(f.ld32(r[14] + ui::kTextCursorY));
    f.st32(r[14] + ui::kTextCursorY, fpu::ftrc_value(ctx.fr[1]));
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c017fc8, fn_8c017fc8, 0x8c018168),
    TAVUN_ROW(0x8c018168, fn_8c018168, 0x8c0181aa),
    TAVUN_ROW(0x8c0181aa, fn_8c0181aa, 0x8c0181d8),
    TAVUN_ROW(0x8c0181d8, fn_8c0181d8, 0x8c01821a),
};

}  // namespace orvex::gen
