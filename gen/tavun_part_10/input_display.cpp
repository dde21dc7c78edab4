// Input display helpers. A command's steps are drawn right to left from its first stored step,
// one text column each; a step with a hold length is red, otherwise the row's colour mode
// chooses (mode 3 and up keep the colour set last). Masks without a label leave their column
// empty.
#include "gen/tavun_part_10/input_display.h"

#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kInputLogRecords = 0x8c35af18;  // InputLogRecord[2], 80 bytes each
constexpr u32 kInputLogSize = 80;
constexpr u32 kHistoryLength = 18;
constexpr u32 kHistoryInputs = 0x04;  // u16[18]
constexpr u32 kHistoryKinds = 0x28;   // u16[18]
constexpr u32 kHistoryCount = 0x00;   // s32
constexpr u32 kLastInput = 0x4c;      // u16
constexpr u32 kListScroll = 0x4e;     // s16

constexpr u32 kHoldBits = 0x7f << 5;  // first step word: hold length
constexpr u32 kStepSize = 6;
constexpr u32 kHoldColour = 0xffff0000;
constexpr u32 kModeColours[] = {0xffffffff, 0xfffcb212, 0xff11fd43};

struct Label {
    u32 mask, text, advance, depth;
};
constexpr Label kLabels[] = {
    {0, 0x8c1119b8, 16, 0x8c0babf0},     {1, 0x8c1119bc, 16, 0x8c0babf0},
    {2, 0x8c1119c0, 16, 0x8c0babf0},     {4, 0x8c1119c4, 16, 0x8c0babf0},
    {8, 0x8c1119c8, 16, 0x8c0bacb0},     {0x10, 0x8c1119cc, 16, 0x8c0bacb0},
    {0x20, 0x8c1119d0, 16, 0x8c0bacb0},  {0x40, 0x8c1119d4, 16, 0x8c0bacb0},
    {0x80, 0x8c1119d8, 16, 0x8c0bad70},  {0x31, 0x8c1119bc, 16, 0x8c0bad70},
    {0xc2, 0x8c1119c0, 16, 0x8c0bad70},  {0x54, 0x8c1119c4, 16, 0x8c0bad70},
    {0xa8, 0x8c1119c8, 16, 0x8c0bae30},  {0x15, 0x8c1119cc, 16, 0x8c0bae30},
    {0x29, 0x8c1119d0, 16, 0x8c0bae30},  {0x46, 0x8c1119d4, 16, 0x8c0bae30},
    {0x8a, 0x8c1119d8, 16, 0x8c0baef0},  {0x100, 0x8c1119dc, 12, 0x8c0baef0},
    {0x200, 0x8c1119e0, 12, 0x8c0baef0}, {0x400, 0x8c1119e4, 12, 0x8c0baef0},
    {0x800, 0x8c1119e8, 12, 0x8c0bafa4}, {0x1000, 0x8c1119ec, 12, 0x8c0bafa4},
    {0x2000, 0x8c1119f0, 12, 0x8c0bafa4},
};

const Label* label_of(u32 mask) {
    for (const Label& l : kLabels)
        if (l.mask == mask) return &l;
    return nullptr;
}

// Frame words of the row drawer (52 bytes).
constexpr u32 kX = 0, kY = 4, kIndex = 8, kMode = 12, kStep = 16, kCount = 20, kCounter = 24,
              kFirstWord = 28, kMask = 32;

}  // namespace

// Pushes pr, then the 52-byte frame above. The text drawer's five stack words are pushed below
// it (column lowest) and dropped after the call.
TAVUN_FUNCTION(fn_8c0ba950) {
    Fn f(ctx, mem, resume_pc, 0x8c0ba950);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ba950: goto entry;
    case 0x8c0ba970: goto have_block;
    case 0x8c0ba9c0: goto step;
    case 0x8c0baa00: goto coloured;
    case 0x8c0baa40: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 52;
    f.st32(r[15] + kX, u32(s32(s16(r[4]))));
    f.st32(r[15] + kY, u32(s32(s16(r[5]))));
    f.st32(r[15] + kIndex, r[6]);
    f.st32(r[15] + kMode, r[7]);
    f.call(0x8c0bc664, fn_8c0bc664, 0x8c0ba970);
have_block:
    if (r[0] == 0) goto done;
    if (!(s32(f.ld16(r[0]) & 0xffff) > s32(f.ld32(r[15] + kIndex)))) {
        r[0] = 0;
        goto done;
    }
    r[1] = r[0] + ((f.ld16(r[0] + 2 + 2 * f.ld32(r[15] + kIndex)) & 0xffff) >> 1) * 2;
    f.st32(r[15] + kCount, f.ld16(r[1]) & 0xffff);
    f.st32(r[15] + kStep, r[1] + 2);
    f.st32(r[15] + kCounter, f.ld32(r[15] + kCount) - 1);
step:
    if (s32(f.ld32(r[15] + kCounter)) < 0) goto finished;
    r[1] = f.ld32(r[15] + kStep);
    f.st32(r[15] + kFirstWord, f.ld16(r[1]) & 0xffff);
    f.st32(r[15] + kMask, f.ld16(r[1] + 4) & 0xffff);
    f.st32(r[15] + kStep, r[1] + kStepSize);
    if (f.ld32(r[15] + kFirstWord) & kHoldBits) {
        r[4] = kHoldColour;
    } else if (f.ld32(r[15] + kMode) < 3) {
        r[4] = kModeColours[f.ld32(r[15] + kMode)];
    } else {
        goto coloured;
    }
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c0baa00);
coloured:
    if (const Label* l = label_of(f.ld32(r[15] + kMask))) {
        f.push(l->text);
        f.push(l->advance);
        f.push(f.ld32(l->depth));
        f.push(f.ld32(r[15] + 12 + kY));
        f.push(f.ld32(r[15] + 16 + kX) + f.ld32(r[15] + 16 + kCounter));
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0baa40);
        goto drawn;
    }
    goto next_step;
drawn:
    r[15] += 20;
next_step:
    f.st32(r[15] + kCounter, f.ld32(r[15] + kCounter) - 1);
    f.loop_head(0x8c0ba9c0);
    goto step;
finished:
    r[0] = f.ld32(r[15] + kCount);
done:
    r[15] += 52;
    ctx.pr = f.pop();
    return f.rts();
}

// A 12-byte frame: +0 the record, +4 the index.
TAVUN_FUNCTION(fn_8c0bafbc) {
    Fn f(ctx, mem, resume_pc, 0x8c0bafbc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bafbc: goto entry;
    case 0x8c0bafe0: goto history;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15], kInputLogRecords + kInputLogSize * r[4]);
    f.st32(r[15] + 4, 0);
history:
    r[1] = f.ld32(r[15]) + 2 * f.ld32(r[15] + 4);
    f.st16(r[1] + kHistoryInputs, 0);
    f.st16(r[1] + kHistoryKinds, 0);
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    if (s32(f.ld32(r[15] + 4)) < s32(kHistoryLength)) {
        f.loop_head(0x8c0bafe0);
        goto history;
    }
    r[1] = f.ld32(r[15]);
    f.st32(r[1] + kHistoryCount, 0);
    f.st16(r[1] + kLastInput, 0);
    f.st16(r[1] + kListScroll, 0);
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ba950, fn_8c0ba950, 0x8c0bafbc),
    TAVUN_ROW(0x8c0bafbc, fn_8c0bafbc, 0x8c0bb05c),
};

}  // namespace orvex::gen
