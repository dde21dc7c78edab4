// Glyph text drawers: a text formatted into a work buffer and walked in 16-bit units (0 ends
// it, 0x0a0d and 0x0d0a break the line); the n-th character is drawn from slot first + n of a
// glyph set as one glyph quad. Each family's entry routine picks the two-byte variant when
// variant_byte is 0, the single-byte variant (texts converted to glyph codes first) otherwise.
#include "gen/tavun_part_14/text_drawers.h"

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"
#include "gen/tavun_part_14/text_codes.h"

namespace orvex::gen {

using namespace glyph;

namespace {
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBindEntry = 0x8c01307c;
constexpr u32 kToGlyphCodes = 0x8c0f1e88;  // r4 single-byte text, r5 code buffer

struct Family {
    u32 set_base;      // descriptor of set 0
    u32 set_stride;    // 0: one fixed set, no set index argument
    u32 text_bytes;
    u32 code_bytes;
    u32 stack_words;   // the caller's stack arguments
};
constexpr Family kShort = {kSets18, kSets18Stride, 39, 36, 3};
constexpr Family kMedium = {kSets92, kSets92Stride, 195, 196, 3};
constexpr Family kLong = {kSet184, 0, 387, 388, 2};

// The variant's frame below the saved pr, r8-r14, fr12 and fr13 (40 bytes): the outgoing
// stack words (+0, +4), the colour (+8), offset colour (+12) and corner row (+16), then the code
// buffer (single-byte variants) directly before the text buffer.
constexpr u32 kColour = 8;
constexpr u32 kOffsetColour = 12;
constexpr u32 kRow = 16;
constexpr u32 kBuffers = 20;
constexpr u32 kSaved = 40;
constexpr u32 frame_of(const Family& fam, bool single) {
    return (kBuffers + (single ? fam.code_bytes : 0) + fam.text_bytes + 3) & ~3u;
}

// A variant's walk. r8 = the text position, r9 = glyph counter, r10 = column, r11 = the set's
// descriptor, r12 = first slot, r13 = alpha; fr12 = y, fr13 = x.
template <u32 Self, const Family& Fam, bool Single, u32 DepthWord>
void draw_text(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kFrame = frame_of(Fam, Single);
    constexpr u32 kText = kBuffers + (Single ? Fam.code_bytes : 0);
    constexpr u32 kCallerStack = kFrame + kSaved;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto selected;
    case Self + 0x30: goto formatted;
    case Self + 0x38: goto measured;
    case Self + 0x40: goto converted;
    case Self + 0x48: goto walk;
    case Self + 0x60: goto bound;
    case Self + 0x70: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    r[15] -= 8;
    f.fst(12, r[15] + 4);
    f.fst(13, r[15]);
    r[15] -= kFrame;
    fr[13] = fr[4];
    fr[12] = fr[5];
    r[14] = r[4];
    if (Fam.set_stride != 0) {
        r[11] = Fam.set_base + Fam.set_stride * (r[5] & 0xff);
        r[12] = u32(s32(s16(r[6])));
        r[13] = r[7];
        f.st32(r[15] + kColour, f.ld32(r[15] + kCallerStack));
        f.st32(r[15] + kOffsetColour, f.ld32(r[15] + kCallerStack + 4));
        f.st32(r[15] + kRow, f.ld32(r[15] + kCallerStack + 8));
    } else {
        r[11] = Fam.set_base;
        r[12] = u32(s32(s16(r[5])));
        r[13] = r[6];
        f.st32(r[15] + kColour, r[7]);
        f.st32(r[15] + kOffsetColour, f.ld32(r[15] + kCallerStack));
        f.st32(r[15] + kRow, f.ld32(r[15] + kCallerStack + 4));
    }
    r[4] = r[11];
    f.call(kSelectSet, fn_8c01306a, Self + 0x20);
selected:
    r[9] = 0;
    r[10] = 0;
    f.st32(r[11] + kCursor, f.ld32(r[11] + kPixels));
    f.st32(r[15] + 0, kTextFormat);
    f.st32(r[15] + 4, r[14]);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, Self + 0x30);
formatted:
    r[4] = r[15] + kText;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, Self + 0x38);
measured:
    f.st8(r[15] + kText + r[0] + 1, 0);
    r[8] = r[15] + kText;
    if (Single) {
        r[4] = r[15] + kText;
        r[5] = r[15] + kBuffers;
        f.call(kToGlyphCodes, fn_8c0f1e88, Self + 0x40);
    }
converted:
    if (Single) r[8] = r[0];
walk:
    r[0] = f.ld16(r[8]) & 0xffff;
    if (r[0] == 0) goto out;
    if (r[0] == kLineBreak || r[0] == kLineBreakSwapped) {
        r[10] = 0;
        ctx.fpul = f.ld8(kTextSize) & 0xff;
        fpu::float_(ctx, 0);
        fpu::fadd(ctx, 0, 12);
        r[8] += 2;
        f.loop_head(Self + 0x48);
        goto walk;
    }
    r[1] = 2 * (f.ld16(kTextureWidth) & 0xffff) * f.ld32(kTextureHeight);
    f.st32(r[11] + kCursor, f.ld32(r[11] + kCursor) + r[1]);
    r[4] = r[12] + r[9];
    f.call(kBindEntry, fn_8c01307c, Self + 0x60);
bound:
    r[4] = r[13];
    r[5] = 1;
    r[6] = f.ld8(kTextSize) & 0xff;
    r[7] = f.ld32(r[15] + kColour);
    f.st32(r[15] + 0, f.ld32(r[15] + kOffsetColour));
    f.st32(r[15] + 4, f.ld32(r[15] + kRow));
    ctx.fpul = (r[10] & 0xff) * (f.ld8(kTextAdvance) & 0xff);
    fpu::float_(ctx, 4);
    fpu::fadd(ctx, 13, 4);
    fr[5] = fr[12];
    f.fld(6, DepthWord);
    f.call(0x8c0f08a4, fn_8c0f08a4, Self + 0x70);
drawn:
    r[9] += 1;
    r[10] = (r[10] + 1) & 0xff;
    r[8] += 2;
    f.loop_head(Self + 0x48);
    goto walk;
out:
    r[15] += kFrame;
    f.fld(13, r[15]);
    f.fld(12, r[15] + 4);
    r[15] += 8;
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}

// An entry routine: the arguments stored in its frame and reloaded (bytes and the slot
// sign-extended), the caller's stack words passed on, the variant chosen by variant_byte.
template <u32 Self, const Family& Fam>
void pick_variant(Ctx& ctx, Memory& mem, u32 resume_pc, u32 two_byte, GuestFn two_byte_fn,
                  u32 single_byte, GuestFn single_byte_fn) {
    constexpr u32 kOut = 0;        // outgoing stack words
    constexpr u32 kArgs = 12;      // r4-r7 and fr4, fr5
    constexpr u32 kFrame = 36;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x40: goto out;
    case Self + 0x48: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    for (u32 k = 0; k < 4; ++k) f.st32(r[15] + kArgs + 4 * k, r[4 + k]);
    f.fst(4, r[15] + kArgs + 16);
    f.fst(5, r[15] + kArgs + 20);
    for (u32 k = 0; k < Fam.stack_words; ++k) f.st32(r[15] + kOut + 4 * k, f.ld32(r[15] + kFrame + 4 + 4 * k));
    r[1] = kOut + 4 * (Fam.stack_words - 1);  // the corner row, the last stack word
    f.st32(r[15] + r[1], f.ld8(r[15] + r[1]));
    r[4] = f.ld32(r[15] + kArgs);
    if (Fam.set_stride != 0) {
        r[5] = f.ld8(r[15] + kArgs + 4);
        r[6] = f.ld16(r[15] + kArgs + 8);
        r[7] = f.ld8(r[15] + kArgs + 12);
    } else {
        r[5] = f.ld16(r[15] + kArgs + 4);
        r[6] = f.ld8(r[15] + kArgs + 8);
        r[7] = f.ld32(r[15] + kArgs + 12);
    }
    f.fld(4, r[15] + kArgs + 16);
    f.fld(5, r[15] + kArgs + 20);
    if ((f.ld8(game_state::kVariantByte) & 0xff) == 0) {
        f.call(two_byte, two_byte_fn, Self + 0x40);
    } else {
        f.call(single_byte, single_byte_fn, Self + 0x48);
    }
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f0d56) { draw_text<0x8c0f0d56, kShort, false, 0x8c0f0f00>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f0f3a) { draw_text<0x8c0f0f3a, kShort, true, 0x8c0f10f4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f11c2) { draw_text<0x8c0f11c2, kMedium, false, 0x8c0f1398>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f13dc) { draw_text<0x8c0f13dc, kMedium, true, 0x8c0f15c8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1690) { draw_text<0x8c0f1690, kLong, false, 0x8c0f1848>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1910) { draw_text<0x8c0f1910, kLong, true, 0x8c0f1ad4>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0f0cc0) {
    pick_variant<0x8c0f0cc0, kShort>(ctx, mem, resume_pc, 0x8c0f0d56, fn_8c0f0d56, 0x8c0f0f3a, fn_8c0f0f3a);
}
TAVUN_FUNCTION(fn_8c0f112e) {
    pick_variant<0x8c0f112e, kMedium>(ctx, mem, resume_pc, 0x8c0f11c2, fn_8c0f11c2, 0x8c0f13dc, fn_8c0f13dc);
}
TAVUN_FUNCTION(fn_8c0f160c) {
    pick_variant<0x8c0f160c, kLong>(ctx, mem, resume_pc, 0x8c0f1690, fn_8c0f1690, 0x8c0f1910, fn_8c0f1910);
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f0cc0, fn_8c0f0cc0, 0x8c0f0d56),
    TAVUN_ROW(0x8c0f0d56, fn_8c0f0d56, 0x8c0f0f3a),
    TAVUN_ROW(0x8c0f0f3a, fn_8c0f0f3a, 0x8c0f112e),
    TAVUN_ROW(0x8c0f112e, fn_8c0f112e, 0x8c0f11c2),
    TAVUN_ROW(0x8c0f11c2, fn_8c0f11c2, 0x8c0f13dc),
    TAVUN_ROW(0x8c0f13dc, fn_8c0f13dc, 0x8c0f160c),
    TAVUN_ROW(0x8c0f160c, fn_8c0f160c, 0x8c0f1690),
    TAVUN_ROW(0x8c0f1690, fn_8c0f1690, 0x8c0f187e),
    TAVUN_ROW(0x8c0f1910, fn_8c0f1910, 0x8c0f1b0e),
};

}  // namespace orvex::gen
