// The digit glyphs. Digit d lies in cell d of the digit set's pixel block, a cell being
// 2 x glyph_cell_width x glyph_cell_height bytes; both words are read again for every step.
#include "gen/tavun_part_14/digit_glyphs.h"

#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/records/loader.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/tavun_part_14/texture_reload.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kDigits = 10;
constexpr u32 kDigitPixels = glyph::kDigitSet + glyph::kPixels;
constexpr u32 kMakeCurrentSet = 0x8c01306a;
constexpr u32 kTextureLoad = 0x8c0f3cac;

u32 cell_bytes(Fn& f) {
    return 2 * (f.ld16(glyph::kTextureWidth) & 0xffff) * f.ld32(glyph::kTextureHeight);
}

// The routine of the text mode, called with the registers as they are.
template <u32 Self, u32 HalfWidth, GuestFn half_width, u32 FullWidth, GuestFn full_width>
void by_text_mode(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kHalfDone = Self + 0x10;
    constexpr u32 kFullDone = Self + 0x18;
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case kHalfDone: goto out;
    case kFullDone: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld8(game_state::kVariantByte) & 0xff) != 0) f.call(HalfWidth, half_width, kHalfDone);
    else f.call(FullWidth, full_width, kFullDone);
out:
    ctx.pr = f.pop();
    f.rts();
}

// Digit drawing: r8 the cursor, r9 the digit; the code routine gives the digit's text code.
template <u32 Self, u32 Code, GuestFn code>
void draw_digits(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kDrawLoop = Self + 0x10;
    constexpr u32 kDigitCoded = Self + 0x18;
    constexpr u32 kGlyphNumbered = Self + 0x20;
    constexpr u32 kGlyphDrawn = Self + 0x28;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kDrawLoop: goto loop;
    case kDigitCoded: goto coded;
    case kGlyphNumbered: goto numbered;
    case kGlyphDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = f.ld32(kDigitPixels);
    r[9] = 0;
loop:
    r[4] = r[9];
    f.call(Code, code, kDigitCoded);
coded:
    r[4] = r[0];
    f.call(0x8c0efb54, fn_8c0efb54, kGlyphNumbered);
numbered:
    r[4] = r[0];
    r[5] = r[8];
    f.call(0x8c0efb8a, fn_8c0efb8a, kGlyphDrawn);
drawn:
    r[8] += cell_bytes(f);
    r[9] += 1;
    if (r[9] < kDigits) {
        f.loop_head(kDrawLoop);
        goto loop;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}

// Digit upload: the digit set made current, then entry d reloaded from cell d; r8 the cell,
// r9 the entry. The two routines of the text mode are the same.
template <u32 Self>
void upload_digits(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kDigitSetCurrent = Self + 0x10;
    constexpr u32 kUploadLoop = Self + 0x14;
    constexpr u32 kDigitLoaded = Self + 0x24;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kDigitSetCurrent: goto current;
    case kUploadLoop: goto loop;
    case kDigitLoaded: goto loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[4] = glyph::kDigitSet;
    f.call(kMakeCurrentSet, fn_8c01306a, kDigitSetCurrent);
current:
    r[8] = f.ld32(kDigitPixels);
    r[9] = 0;
loop:
    r[4] = r[9];
    r[5] = r[8];
    r[6] = loader::kPixelsInMemory;
    r[7] = 0;
    f.call(kTextureLoad, fn_8c0f3cac, kDigitLoaded);
loaded:
    r[8] += cell_bytes(f);
    r[9] += 1;
    if (r[9] < kDigits) {
        f.loop_head(kUploadLoop);
        goto loop;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f1d60) {
    by_text_mode<0x8c0f1d60, 0x8c0f1df4, fn_8c0f1df4, 0x8c0f1d84, fn_8c0f1d84>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0f1d84) { draw_digits<0x8c0f1d84, 0x8c0f0658, fn_8c0f0658>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1df4) { draw_digits<0x8c0f1df4, 0x8c0f067a, fn_8c0f067a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2ce4) {
    by_text_mode<0x8c0f2ce4, 0x8c0f2d78, fn_8c0f2d78, 0x8c0f2d08, fn_8c0f2d08>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0f2d08) { upload_digits<0x8c0f2d08>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2d78) { upload_digits<0x8c0f2d78>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f1d60, fn_8c0f1d60, 0x8c0f1d84),
    TAVUN_ROW(0x8c0f1d84, fn_8c0f1d84, 0x8c0f1df4),
    TAVUN_ROW(0x8c0f1df4, fn_8c0f1df4, 0x8c0f1e88),
    TAVUN_ROW(0x8c0f2ce4, fn_8c0f2ce4, 0x8c0f2d08),
    TAVUN_ROW(0x8c0f2d08, fn_8c0f2d08, 0x8c0f2d78),
    TAVUN_ROW(0x8c0f2d78, fn_8c0f2d78, 0x8c0f2df4),
};

}  // namespace orvex::gen
