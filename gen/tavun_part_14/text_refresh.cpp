// Text texture refresh. The text is formatted into a 388-byte buffer on the stack (with a zero
// byte at the text's length + 1, so a text of 16-bit codes ends in a whole 0 code); 8-bit texts
// are then converted to codes in a second buffer. The codes are walked: line breaks are
// skipped, every other code reloads the next entry from the next glyph cell.
#include "gen/tavun_part_14/text_refresh.h"

#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/records/loader.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_14/text_codes.h"
#include "gen/tavun_part_14/texture_reload.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kTextBuffer = 388;
constexpr u32 kCodeBuffer = 2 * kTextBuffer;
constexpr u32 kMakeCurrentSet = 0x8c01306a;
constexpr u32 kTextureLoad = 0x8c0f3cac;

// One body per text form: r8 the text, r9 the cell, r10 the texture set, r11 the first entry,
// r12 the entry count so far, r13 the code walked; the text buffer at r15, and for 8-bit texts
// the code buffer above it.
template <u32 Self, bool EightBit>
void refresh(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kTextFormatted = Self + 0x20;
    constexpr u32 kTextMeasured = Self + 0x28;
    constexpr u32 kTextConverted = Self + 0x30;
    constexpr u32 kSetCurrent = Self + 0x38;
    constexpr u32 kWalkHead = Self + 0x3c;
    constexpr u32 kEntryLoaded = Self + 0x50;
    constexpr u32 kFrame = EightBit ? kTextBuffer + kCodeBuffer : kTextBuffer;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kTextFormatted: goto formatted;
    case kTextMeasured: goto measured;
    case kTextConverted: goto converted;
    case kSetCurrent: goto current;
    case kWalkHead: goto walk;
    case kEntryLoaded: goto loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 13; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = u32(s32(s16(r[7])));
    r[15] -= 8;
    f.st32(r[15], glyph::kTextFormat);
    f.st32(r[15] + 4, r[8]);
    r[4] = r[15] + 8;
    f.call(0x8c0fc934, fn_8c0fc934, kTextFormatted);
formatted:
    r[15] += 8;
    r[4] = r[8];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, kTextMeasured);
measured:
    f.st8(r[15] + r[0] + 1, 0);
    if (!EightBit) goto converted;
    r[4] = r[15];
    r[5] = r[15] + kTextBuffer;
    f.call(0x8c0f1e88, fn_8c0f1e88, kTextConverted);
converted:
    r[4] = r[10];
    f.call(kMakeCurrentSet, fn_8c01306a, kSetCurrent);
current:
    r[12] = 0;
    r[13] = EightBit ? r[15] + kTextBuffer : r[15];
walk:
    r[0] = f.ld16(r[13]) & 0xffff;
    if (r[0] == 0) goto out;
    r[13] += 2;
    if (r[0] == 0x0a0d || r[0] == 0x0d0a) {
        f.loop_head(kWalkHead);
        goto walk;
    }
    r[4] = r[11] + r[12];
    r[5] = r[9];
    r[6] = loader::kPixelsInMemory;
    r[7] = 0;
    f.call(kTextureLoad, fn_8c0f3cac, kEntryLoaded);
loaded:
    r[9] += 2 * (f.ld16(glyph::kTextureWidth) & 0xffff) * f.ld32(glyph::kTextureHeight);
    r[12] += 1;
    f.loop_head(kWalkHead);
    goto walk;
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 13; n >= 8; --n) r[n] = f.pop();
    f.rts();
}
}  // namespace

// By the text mode, with the four arguments as they are.
TAVUN_FUNCTION(fn_8c0f2a4c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2a4c);
    switch (f.at()) {
    case 0x8c0f2a4c: goto entry;
    case 0x8c0f2a60: goto out;
    case 0x8c0f2a68: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld8(game_state::kVariantByte) & 0xff) != 0) f.call(0x8c0f2bb4, fn_8c0f2bb4, 0x8c0f2a60);
    else f.call(0x8c0f2a94, fn_8c0f2a94, 0x8c0f2a68);
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0f2a94) { refresh<0x8c0f2a94, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f2bb4) { refresh<0x8c0f2bb4, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f2a4c, fn_8c0f2a4c, 0x8c0f2a94),
    TAVUN_ROW(0x8c0f2a94, fn_8c0f2a94, 0x8c0f2bb4),
    TAVUN_ROW(0x8c0f2bb4, fn_8c0f2bb4, 0x8c0f2ce4),
};

}  // namespace orvex::gen
