// The palette inspection screen, a debug aid: while its enable bit is set, four input bits move
// a cursor over the fighters (side and team slot), a colour-set input loads the fighter's
// numbered palette file into both of its blocks, and the two blocks are drawn as grids of 8x8
// swatches under a line of text.
#include "gen/tavun_part_12/palette_screen.h"

#include "gen/fpu.h"
#include "gen/records/palette_block.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_05/keyboard.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/tavun_part_12/palette_files.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace pb = palette_block;
constexpr u32 kEnableWord = 0x8c35ab3c;  // second debug flag word
constexpr u32 kEnabled = 0x80;
constexpr u32 kSwatchDepth = 0x8c0d002c;  // f32
constexpr u32 kNameFormat = 0x8c111ef0, kLineFormat = 0x8c111f08;
constexpr u32 kAlternativeColours = 3072;
constexpr u32 kGridStep = 8, kAlternativeDrop = 136;
// PaletteScreenWork.
constexpr u32 kSide = 0;  // s8
constexpr u32 kSlot = 2;  // s16
// Frame of the step: +0 the stacked arguments, +16 the loaded file, +20 the colour set, +24 the
// file name (256 bytes), +280 the text line (66 bytes).
constexpr u32 kLoaded = 16, kSet = 20, kName = 24, kLine = 280, kStepFrame = 348;

// A 16-bit colour as the swatch's 32-bit colour: alpha 0xff, each channel's top five bits.
u32 swatch_colour(u32 c) {
    return 0xff000000u | ((c >> 7) & 0xf8) << 16 | ((c >> 2) & 0xf8) << 8 | ((c << 3) & 0xf8);
}
u32 selected_slot(Fn& f, u32 work) {
    return player::team_slot(f.ld8(work + kSide), f.ld16(work + kSlot));
}
}  // namespace

// Rectangle (r4, r5) of r6 x r7 in the stacked colour. Pushes pr; the four vertices in a
// 64-byte frame, the colour then at +68.
TAVUN_FUNCTION(fn_8c0cffa8) {
    constexpr u32 kDrawn = 0x8c0d0020;
    Fn f(ctx, mem, resume_pc, 0x8c0cffa8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cffa8: goto entry;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 64;
    {
        // Straight-line vertex stores: no call before the strip.
        const u32 xs[4] = {r[4], r[4], r[4] + r[6], r[4] + r[6]};
        const u32 ys[4] = {r[5], r[5] + r[7], r[5], r[5] + r[7]};
        for (u32 i = 0; i < 4; ++i) {
            f.st32(r[15] + 16 * i, fpu::bits(float(s32(xs[i]))));
            f.st32(r[15] + 16 * i + 4, fpu::bits(float(s32(ys[i]))));
            f.st32(r[15] + 16 * i + 8, f.ld32(kSwatchDepth));
            f.st32(r[15] + 16 * i + 12, f.ld32(r[15] + 68));
        }
    }
    r[4] = r[15];
    r[5] = 4;
    r[6] = 1;
    f.call(0x8c013554, fn_8c013554, kDrawn);
drawn:
    r[15] += 64;
    ctx.pr = f.pop();
    return f.rts();
}

// Grids of block r6 at (r4, r5), the alternative block 136 lower. Pushes r14 (x0), r13 (y),
// r12 (row), r11 (column), r10 (x), r9 (block) and pr; the swatch colour is pushed as the
// rectangle's stacked word.
TAVUN_FUNCTION(fn_8c0d0094) {
    constexpr u32 kRowLoop = 0x8c0d00bc, kColumnLoop = 0x8c0d00c4, kPrimary = 0x8c0d00f2,
                  kAlternative = 0x8c0d0130;
    Fn f(ctx, mem, resume_pc, 0x8c0d0094);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0094: goto entry;
    case kRowLoop: goto row_loop;
    case kColumnLoop: goto column_loop;
    case kPrimary: goto primary;
    case kAlternative: goto alternative;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[9] = r[6];
    r[12] = 0;
row_loop:
    if (s32(r[12]) >= 16) goto done;
    r[10] = r[14];
    r[11] = 0;
column_loop:
    if (s32(r[11]) >= 16) {
        r[13] += kGridStep;
        r[12] += 1;
        f.loop_head(kRowLoop);
        goto row_loop;
    }
    r[1] = r[9] * 256 + r[12] * 16 + r[11];
    r[15] -= 4;
    f.st32(r[15], swatch_colour(f.ld16(pb::kFighterPalettes + 2 * r[1])));
    r[4] = r[10];
    r[5] = r[13];
    r[6] = kGridStep;
    r[7] = kGridStep;
    f.call(0x8c0cffa8, fn_8c0cffa8, kPrimary);
primary:
    r[15] += 4;
    r[1] = r[9] * 256 + r[12] * 16 + r[11] + kAlternativeColours;
    r[15] -= 4;
    f.st32(r[15], swatch_colour(f.ld16(pb::kFighterPalettes + 2 * r[1])));
    r[4] = r[10];
    r[5] = r[13] + kAlternativeDrop;
    r[6] = kGridStep;
    r[7] = kGridStep;
    f.call(0x8c0cffa8, fn_8c0cffa8, kAlternative);
alternative:
    r[15] += 4;
    r[10] += kGridStep;
    r[11] += 1;
    f.loop_head(kColumnLoop);
    goto column_loop;
done:
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// One frame of the screen (r4 = its task). Pushes r14 (the work) and pr; the frame above.
TAVUN_FUNCTION(fn_8c0d0206) {
    constexpr u32 kRead = 0x8c0d0232, kChosen = 0x8c0d02ba, kNamed = 0x8c0d02de,
                  kFileLoaded = 0x8c0d02ea, kCopied = 0x8c0d031a, kFreed = 0x8c0d0326,
                  kLined = 0x8c0d035a, kPrinted = 0x8c0d0376, kGridded = 0x8c0d0392;
    Fn f(ctx, mem, resume_pc, 0x8c0d0206);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0206: goto entry;
    case kRead: goto read;
    case kChosen: goto chosen;
    case kNamed: goto named;
    case kFileLoaded: goto file_loaded;
    case kCopied: goto copied;
    case kFreed: goto line;
    case kLined: goto lined;
    case kPrinted: goto printed;
    case kGridded: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kStepFrame;
    r[14] = f.ld32(r[4] + task::kData);
    if ((f.ld32(kEnableWord) & kEnabled) == 0) goto done;
    r[4] = 2;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, kRead);
read:
    r[1] = r[0] & 0xffff;
    if (r[1] & 1) {
        f.st8(r[14] + kSide, f.ld8(r[14] + kSide) - 1);
        if (s32(f.ld8(r[14] + kSide)) < 0) f.st8(r[14] + kSide, 3);
    }
    if (r[1] & 2) {
        f.st8(r[14] + kSide, f.ld8(r[14] + kSide) + 1);
        if (s32(f.ld8(r[14] + kSide)) > 3) f.st8(r[14] + kSide, 0);
    }
    if (r[1] & 4) {
        f.st16(r[14] + kSlot, f.ld16(r[14] + kSlot) - 1);
        if (s32(f.ld16(r[14] + kSlot)) < 0) f.st16(r[14] + kSlot, 2);
    }
    if (r[1] & 8) {
        f.st16(r[14] + kSlot, f.ld16(r[14] + kSlot) + 1);
        if (s32(f.ld16(r[14] + kSlot)) > 2) f.st16(r[14] + kSlot, 0);
    }
    f.call(0x8c060934, fn_8c060934, kChosen);
chosen:
    f.st32(r[15] + kSet, r[0]);
    if (r[0] == 0xffffffff) goto line;
    f.st32(r[15], kNameFormat);
    f.st32(r[15] + 4, f.ld8(selected_slot(f, r[14]) + player::kSlotCharId) & 0xff);
    r[4] = r[15] + kName;
    f.call(0x8c0fc934, fn_8c0fc934, kNamed);
named:
    r[4] = r[15] + kName;
    f.call(0x8c0bd75e, fn_8c0bd75e, kFileLoaded);
file_loaded:
    f.st32(r[15] + kLoaded, r[0]);
    if (r[0] == 0) goto line;
    r[1] = selected_slot(f, r[14]);
    f.st8(r[1] + player::kSlotColor, f.ld32(r[15] + kSet));
    f.st8(r[1] + player::kSlotColorCopy, f.ld32(r[15] + kSet));
    r[4] = f.ld32(r[15] + kLoaded);
    r[5] = f.ld8(r[14] + kSide) * 3 + f.ld16(r[14] + kSlot);
    r[6] = f.ld32(r[15] + kSet);
    r[7] = r[6];
    f.call(0x8c0cf258, fn_8c0cf258, kCopied);
copied:
    r[4] = r[15] + kLoaded;
    f.call(0x8c0beb70, fn_8c0beb70, kFreed);
line:
    f.st32(r[15], kLineFormat);
    f.st32(r[15] + 4, f.ld8(r[14] + kSide));
    f.st32(r[15] + 8, f.ld16(r[14] + kSlot));
    f.st32(r[15] + 12, f.ld8(selected_slot(f, r[14]) + player::kSlotColor) & 0xff);
    r[4] = r[15] + kLine;
    f.call(0x8c0fc934, fn_8c0fc934, kLined);
lined:
    f.st32(r[15], 2);
    f.st32(r[15] + 4, 6);
    f.st32(r[15] + 8, r[15] + kLine);
    f.call(0x8c0c8774, fn_8c0c8774, kPrinted);
printed:
    r[4] = 10;
    r[5] = 128;
    r[6] = f.ld8(r[14] + kSide) * 3 + f.ld16(r[14] + kSlot);
    f.call(0x8c0d0094, fn_8c0d0094, kGridded);
done:
    r[15] += kStepFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cffa8, fn_8c0cffa8, 0x8c0d0094),
    TAVUN_ROW(0x8c0d0094, fn_8c0d0094, 0x8c0d0206),
    TAVUN_ROW(0x8c0d0206, fn_8c0d0206, 0x8c0d04b0),
};

}  // namespace orvex::gen
