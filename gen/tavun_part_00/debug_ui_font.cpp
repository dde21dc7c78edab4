// Debug UI fonts. A font owns its texture object only when it loaded the image itself; the
// glyph table is rebuilt whenever the texture or the metrics change. Loading an own texture
// skips the image loader when the texture object could not be allocated.
#include "gen/tavun_part_00/debug_ui_font.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/debug_ui_texture.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kTextureConstructor = 0x8c02c99a;
constexpr u32 kTextureLoad = 0x8c02cb2a;

}  // namespace

// Allocation and release entries.
TAVUN_FUNCTION(fn_8c0166c4) {
    debug_ui_lifetime::allocation_entry<0x8c0166c4>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0166ca) {
    debug_ui_lifetime::release_entry<0x8c0166ca>(ctx, mem, resume_pc);
}

// Initialise: r14 keeps the font; header, kind 6 with its name, no texture.
TAVUN_FUNCTION(fn_8c0166d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0166d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0166d0: goto entry;
    case 0x8c0166dc: goto header;
    case 0x8c0166e6: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c0166dc);
header:
    r[4] = r[14];
    r[5] = ui::kKindFont;
    r[6] = ui::kFontName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c0166e6);
named:
    f.st32(r[14] + ui::kFontTexture, 0);
    f.st32(r[14] + ui::kOwnsTexture, 0);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Construct: the class word, then initialise (whose r0 is the font).
TAVUN_FUNCTION(fn_8c0166f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0166f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0166f2: goto entry;
    case 0x8c016700: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + ui::kClassTable, ui::kFontClass);
    f.call(0x8c0166d0, fn_8c0166d0, 0x8c016700);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Destroy in place: the texture released, then the header's tear-down by a tail jump.
TAVUN_FUNCTION(fn_8c016708) {
    Fn f(ctx, mem, resume_pc, 0x8c016708);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016708: goto entry;
    case 0x8c016712: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c01674c, fn_8c01674c, 0x8c016712);
released:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c016714;
    return f.jump(0x8c02baba, fn_8c02baba);
}

TAVUN_FUNCTION(fn_8c016718) {
    debug_ui_lifetime::deleting_destructor<0x8c016718, 0x8c016708, 0x8c0166ca>(
        ctx, mem, resume_pc, fn_8c016708, fn_8c0166ca);
}

TAVUN_FUNCTION(fn_8c01673a) {
    debug_ui_lifetime::destructor<0x8c01673a, 0x8c016708>(ctx, mem, resume_pc, fn_8c016708);
}

// Release the texture: only an owned one is destroyed (class slot 0, flags 1); r14 the font.
TAVUN_FUNCTION(fn_8c01674c) {
    Fn f(ctx, mem, resume_pc, 0x8c01674c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01674c: goto entry;
    case 0x8c016774: goto destroyed;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + ui::kOwnsTexture) != 1) return f.rts();
    r[1] = f.ld32(r[4] + ui::kFontTexture);
    if (r[1] == 0) {
        f.st32(r[4] + ui::kOwnsTexture, 0);
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = 1;
    debug_ui_class::call_slot(f, r[1], ui::kSlotDestroy, 0x8c016774);
destroyed:
    f.st32(r[14] + ui::kFontTexture, 0);
    f.st32(r[14] + ui::kOwnsTexture, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Load an own texture: r14 the font, r13 the image, r12 / r11 the sheet origin; the pitches are
// the stack words above the five saved registers.
TAVUN_FUNCTION(fn_8c016784) {
    Fn f(ctx, mem, resume_pc, 0x8c016784);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016784: goto entry;
    case 0x8c01679a: goto released;
    case 0x8c0167a2: goto allocated;
    case 0x8c0167b0: goto constructed;
    case 0x8c0167c0: goto loaded;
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
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(0x8c01674c, fn_8c01674c, 0x8c01679a);
released:
    r[4] = ui::kTextureBytes;
    f.call(0x8c0166c4, fn_8c0166c4, 0x8c0167a2);
allocated:
    if (r[0] == 0) goto constructed;
    r[4] = r[0];
    f.call(kTextureConstructor, fn_8c02c99a, 0x8c0167b0);
constructed:
    f.st32(r[14] + ui::kFontTexture, r[0]);
    if (r[0] != 0) {
        r[4] = r[0];
        r[5] = r[13];
        f.call(kTextureLoad, fn_8c02cb2a, 0x8c0167c0);
    }
loaded:
    f.st32(r[14] + ui::kSheetX, r[12]);
    f.st32(r[14] + ui::kSheetY, r[11]);
    f.st32(r[14] + ui::kPitchX, f.stack_word(20));
    f.st32(r[14] + ui::kPitchY, f.stack_word(24));
    f.st32(r[14] + ui::kOwnsTexture, 1);
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Use a shared texture: r14 the font, r13 the texture, r12 / r11 the sheet origin; then the
// glyph table is rebuilt by a tail jump.
TAVUN_FUNCTION(fn_8c016808) {
    Fn f(ctx, mem, resume_pc, 0x8c016808);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016808: goto entry;
    case 0x8c01681e: goto released;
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
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(0x8c01674c, fn_8c01674c, 0x8c01681e);
released:
    f.st32(r[14] + ui::kFontTexture, r[13]);
    f.st32(r[14] + ui::kSheetX, r[12]);
    f.st32(r[14] + ui::kSheetY, r[11]);
    f.st32(r[14] + ui::kPitchX, f.stack_word(20));
    f.st32(r[14] + ui::kPitchY, f.stack_word(24));
    r[4] = r[14];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c01683c;
    return f.jump(0x8c016898, fn_8c016898);
}

TAVUN_FUNCTION(fn_8c016840) {
    Fn f(ctx, mem, resume_pc, 0x8c016840);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016840: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + ui::kFontTexture);
    return f.rts();
}

// The colour is copied: a later change of the word does not reach the font.
TAVUN_FUNCTION(fn_8c016844) {
    Fn f(ctx, mem, resume_pc, 0x8c016844);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016844: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kTextColour, f.ld32(r[5]));
    return f.rts();
}

// Metrics: the cell size scaled by the root's scale and truncated (saturating), its float
// copies, then the glyph table by a tail jump. The cell height is the first stack word.
TAVUN_FUNCTION(fn_8c01684c) {
    Fn f(ctx, mem, resume_pc, 0x8c01684c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01684c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kGlyphWidth, r[5]);
    f.st32(r[4] + ui::kGlyphHeight, r[6]);
    r[1] = f.ld32(ui::kRootWord);
    ctx.fr[1] = float(s32(r[7])) * fpu::from_bits(f.ld32(r[1] + ui::kScaleX));
    f.st32(r[4] + ui::kCellWidth, fpu::ftrc_value(ctx.fr[1]));
    ctx.fr[2] = float(s32(f.stack_word(0))) * fpu::from_bits(f.ld32(r[1] + ui::kScaleY));
    f.st32(r[4] + ui::kLineHeight, fpu::ftrc_value(ctx.fr[2]));
    f.st32(r[4] + ui::kCellWidthF, fpu::bits(float(s32(f.ld32(r[4] + ui::kCellWidth)))));
    f.st32(r[4] + ui::kLineHeightF, fpu::bits(float(s32(f.ld32(r[4] + ui::kLineHeight)))));
    ctx.pc = 0x8c016894;
    return f.jump(0x8c016898, fn_8c016898);
}

// The glyph table rebuild, one body for its six rows: r4 the font, r5 i, r6 the column, r7 u,
// r1 the row, r2 v, a 16-byte scratch rectangle {u, v, glyph width, glyph height} at r15.
// Each row is a fresh call entering the body at its own block; only the first charges an
// entry, and a run resumed at the loop head (itself a row) goes on exactly as the loop would.
namespace {

void glyph_table(Fn& f, u32 block) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (block) {
    case 0x8c016898: goto entry;
    case 0x8c0168b4: goto loop;
    case 0x8c0168d8: goto negative;
    case 0x8c0168e2: goto column;
    case 0x8c0168fe: goto entries;
    case 0x8c016990: goto done;
    default: return f.miss();
    }
entry:
    if (f.ld32(r[4] + ui::kFontTexture) == 0) return f.rts();
    r[15] -= 16;
    r[5] = 0;
loop:
    if (s32(r[5]) >= s32(ui::kGlyphs)) goto done;
    if (s32(r[5]) >= 0) {
        r[6] = r[5] & 15;
        goto column;
    }
negative:
    r[6] = u32(s32(r[5]) % 16);
column:
    r[7] = f.ld32(r[4] + ui::kSheetX) + f.ld32(r[4] + ui::kPitchX) * r[6];
entries: {
    constexpr u32 kPc = 0x8c0168fe;
    r[1] = u32(s32(r[5]) / 16);
    r[2] = f.ld32(r[4] + ui::kSheetY) + f.ld32(r[4] + ui::kPitchY) * r[1];
    f.st32_at(kPc, r[15], r[7]);
    f.st32_at(kPc, r[15] + 4, r[2]);
    f.st32_at(kPc, r[15] + 8, f.ld32(r[4] + ui::kGlyphWidth));
    f.st32_at(kPc, r[15] + 12, f.ld32(r[4] + ui::kGlyphHeight));
    const u32 texture = f.ld32(r[4] + ui::kFontTexture);
    const u32 i4 = 4 * r[5];
    ctx.fr[1] = fpu::from_bits(f.ld32(texture + ui::kInvWidth));
    ctx.fr[2] = float(s32(r[7])) * ctx.fr[1];
    f.st32_at(kPc, r[4] + ui::kGlyphU0 + i4, fpu::bits(ctx.fr[2]));
    ctx.fr[1] = fpu::from_bits(f.ld32(texture + ui::kInvHeight));
    ctx.fr[2] = float(s32(r[2])) * ctx.fr[1];
    f.st32_at(kPc, r[4] + ui::kGlyphV0 + i4, fpu::bits(ctx.fr[2]));
    ctx.fr[1] = fpu::from_bits(f.ld32(texture + ui::kInvWidth));
    ctx.fr[2] = std::fmaf(float(s32(f.ld32(r[15] + 8))), ctx.fr[1],
                          fpu::from_bits(f.ld32(r[4] + ui::kGlyphU0 + i4)));
    f.st32_at(kPc, r[4] + ui::kGlyphU1 + i4, fpu::bits(ctx.fr[2]));
    ctx.fr[1] = fpu::from_bits(f.ld32(texture + ui::kInvHeight));
    ctx.fr[2] = std::fmaf(float(s32(f.ld32(r[15] + 12))), ctx.fr[1],
                          fpu::from_bits(f.ld32(r[4] + ui::kGlyphV0 + i4)));
    f.st32_at(kPc, r[4] + ui::kGlyphV1 + i4, fpu::bits(ctx.fr[2]));
    r[5] += 1;
}
    f.loop_head(0x8c0168b4);
    goto loop;
done:
    r[15] += 16;
    return f.rts();
}

template <u32 Self>
void glyph_table_row(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    if (Self == 0x8c016898) f.enter();
    glyph_table(f, Self);
}

}  // namespace

TAVUN_FUNCTION(fn_8c016898) { glyph_table_row<0x8c016898>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0168b4) { glyph_table_row<0x8c0168b4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0168d8) { glyph_table_row<0x8c0168d8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0168e2) { glyph_table_row<0x8c0168e2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0168fe) { glyph_table_row<0x8c0168fe>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c016990) { glyph_table_row<0x8c016990>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0166c4, fn_8c0166c4, 0x8c0166ca),
    TAVUN_ROW(0x8c0166ca, fn_8c0166ca, 0x8c0166d0),
    TAVUN_ROW(0x8c0166d0, fn_8c0166d0, 0x8c0166f2),
    TAVUN_ROW(0x8c0166f2, fn_8c0166f2, 0x8c016708),
    TAVUN_ROW(0x8c016708, fn_8c016708, 0x8c016718),
    TAVUN_ROW(0x8c016718, fn_8c016718, 0x8c01673a),
    TAVUN_ROW(0x8c01673a, fn_8c01673a, 0x8c01674c),
    TAVUN_ROW(0x8c01674c, fn_8c01674c, 0x8c016784),
    TAVUN_ROW(0x8c016784, fn_8c016784, 0x8c016808),
    TAVUN_ROW(0x8c016808, fn_8c016808, 0x8c016840),
    TAVUN_ROW(0x8c016840, fn_8c016840, 0x8c016844),
    TAVUN_ROW(0x8c016844, fn_8c016844, 0x8c01684c),
    TAVUN_ROW(0x8c01684c, fn_8c01684c, 0x8c016898),
    TAVUN_ROW(0x8c016898, fn_8c016898, 0x8c0168b4),
    TAVUN_ROW(0x8c0168b4, fn_8c0168b4, 0x8c0168d8),
    TAVUN_ROW(0x8c0168d8, fn_8c0168d8, 0x8c0168e2),
    TAVUN_ROW(0x8c0168e2, fn_8c0168e2, 0x8c0168fe),
    TAVUN_ROW(0x8c0168fe, fn_8c0168fe, 0x8c016990),
    TAVUN_ROW(0x8c016990, fn_8c016990, 0x8c0169a4),
};

}  // namespace orvex::gen
