// Window C's drawing. Rectangles go through the framework's fill and sprite routines, labels
// through its pen and formatted print (format and value pushed on the guest stack). A bank's
// second piece is left out where it would need a fifth column, and a bank starting at or beyond
// the end of sound RAM is left out whole: the map has four columns.
#include "gen/tavun_part_05/sound_ram_map.h"

#include <cmath>
#include <iterator>

#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

namespace {

// The 96-byte frame below the pushed pr.
constexpr u32 kFrame = 96;
constexpr u32 kThis = 0, kSlot = 4, kColumn = 8, kXs = 12, kRect = 20, kFill = 36, kSprite = 52,
              kOffset = 68, kSize = 72, kLabelX = 76, kLabelY = 78, kBarColumn = 80, kEndRow = 84,
              kStartRow = 88, kKind = 92;

constexpr u32 kSpriteTemplate = 0x8c127260;
constexpr u32 kColumnFormat = 0x8c110404;
constexpr u32 kColumnBytes = 0x80000, kColumns = 4, kRows = 400;
constexpr u32 kColumnX1 = 0x8c05e378, kColumnX2 = 0x8c05e37c, kColumnX3 = 0x8c05e380;
constexpr u32 kBaseY = 0x8c05e3f4, kBaseWidth = 0x8c05e3f8, kBaseHeight = 0x8c05e3fc;
constexpr u32 kColumnLabelX = 0x8c05e4fc;

struct Kind {
    u32 id, slots, colour, format, label_x, bottom, top;
};
constexpr Kind kKinds[] = {
    {0x42444d53, 2, 0xff0000ff, 0x8c110408, 0x8c05e6ec, 0x8c05e6f0, 0x8c05e6fc},
    {0x42534d53, 16, 0xff00ff00, 0x8c110410, 0x8c05ea00, 0x8c05ea04, 0x8c05ea10},
    {0x42504d53, 16, 0xff00ffff, 0x8c110418, 0x8c05ed14, 0x8c05ed18, 0x8c05ed24},
    {0x42534f53, 16, 0xffff0000, 0x8c110420, 0x8c05f028, 0x8c05f02c, 0x8c05f038},
    {0x52535053, 16, 0xffff00ff, 0x8c110428, 0x8c05f33c, 0x8c05f340, 0x8c05f34c},
    {0x424f4653, 1, 0xffffff00, 0x8c110430, 0x8c05f640, 0x8c05f644, 0x8c05f650},
    {0x42504653, 1, 0xffffff00, 0x8c110438, 0x8c05f908, 0x8c05f90c, 0x8c05f918},
    {0x57504653, 1, 0xffffff00, 0x8c110440, 0x8c05fbd0, 0x8c05fbd4, 0x8c05fbe0},
};

// Kinds from this one on share the fill colour written before it.
constexpr u32 kFirstSharedColour = 5;

const Kind& current(Fn& f) { return kKinds[f.ld32(f.r[15] + kKind)]; }

float constant(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
float sx(Fn& f) { return root_scale(f, framework::kTextScaleX); }
float sy(Fn& f) { return root_scale(f, framework::kTextScaleY); }

// x[c] as the s16 the frame holds.
u32 column_x(Fn& f, u32 c) { return f.ld16(f.r[15] + kXs + 2 * c); }

// x[0] to x[3]: ftrc(sx * 0.0) and ftrc(sx * f[k]) for the three column constants.
void column_positions(Fn& f) {
    Ctx& c = f.c;
    const u32 ks[] = {0, kColumnX1, kColumnX2, kColumnX3};
    for (u32 i = 0; i < kColumns; ++i) {
        c.fr[1] = sx(f);
        c.fr[2] = i == 0 ? 0.0f : constant(f, ks[i]);
        c.fr[2] = c.fr[1] * c.fr[2];
        f.st16(f.r[15] + kXs + 2 * i, fpu::ftrc_value(c.fr[2]));
    }
}

// The base rectangle's y, width and height; the width stays for every rectangle.
void base_rectangle(Fn& f) {
    Ctx& c = f.c;
    c.fr[2] = sy(f) * constant(f, kBaseY);
    f.st32(f.r[15] + kRect + 4, fpu::ftrc_value(c.fr[2]));
    c.fr[2] = sx(f) * constant(f, kBaseWidth);
    f.st32(f.r[15] + kRect + 8, fpu::ftrc_value(c.fr[2]));
    c.fr[2] = sy(f) * constant(f, kBaseHeight);
    f.st32(f.r[15] + kRect + 12, fpu::ftrc_value(c.fr[2]));
}

// Label x := ftrc(f[k] * sx + float(x)), one FMAC, as s16.
void label_x(Fn& f, u32 k, u32 x) {
    Ctx& c = f.c;
    c.fr[2] = float(s32(x));
    c.fr[1] = sx(f);
    c.fr[0] = constant(f, k);
    c.fr[2] = std::fmaf(c.fr[0], c.fr[1], c.fr[2]);
    f.st16(f.r[15] + kLabelX, fpu::ftrc_value(c.fr[2]));
}

void column_label(Fn& f) { label_x(f, kColumnLabelX, column_x(f, f.ld32(f.r[15] + kColumn))); }

// r4 = the window, r5 = x, r6 = ftrc(float(y) * sy).
void label_pen(Fn& f, u32 x, s32 y) {
    Ctx& c = f.c;
    u32* r = f.r;
    r[4] = f.ld32(r[15] + kThis);
    r[5] = x;
    c.fr[1] = float(y);
    c.fr[2] = sy(f);
    c.fr[1] = c.fr[1] * c.fr[2];
    r[6] = fpu::ftrc_value(c.fr[1]);
}

// The print's stack arguments, format on top; r4 = the window.
void print_args(Fn& f, u32 format, u32 value) {
    f.r[4] = f.ld32(f.r[15] + kThis);
    f.push(value);
    f.push(format);
}

// r4 = the window, r5 = the rectangle, r6 = the colours record at `colours`.
void rect_args(Fn& f, u32 colours) {
    u32* r = f.r;
    r[4] = f.ld32(r[15] + kThis);
    r[5] = r[15] + kRect;
    r[6] = r[15] + colours;
}

void set_fill(Fn& f, u32 colour) {
    for (u32 k = 0; k < 4; ++k) f.st32(f.r[15] + kFill + 4 * k, colour);
}

void lookup_args(Fn& f, u32 id) {
    u32* r = f.r;
    r[4] = id;
    r[5] = f.ld32(r[15] + kSlot);
    r[6] = r[15] + kOffset;
    r[7] = r[15] + kSize;
}

// A bank's start and end: column, rows, the rectangle's x, y and height and the label x.
// False for an empty slot (offset 0 or less) and for one at or beyond the end of sound RAM.
bool place_bar(Fn& f, u32 k_label) {
    Ctx& c = f.c;
    const u32 base = f.r[15];
    const s32 offset = s32(f.ld32(base + kOffset));
    if (offset <= 0 || offset >= s32(kColumns * kColumnBytes)) return false;
    const s32 column = offset / s32(kColumnBytes);
    const s32 start_row = (offset % s32(kColumnBytes)) * s32(kRows) / s32(kColumnBytes);
    f.st32(base + kBarColumn, u32(column));
    f.st32(base + kStartRow, u32(start_row));
    const u32 x = column_x(f, u32(column));
    f.st32(base + kRect, x);
    c.fr[1] = float(start_row + 20);
    c.fr[2] = sy(f);
    c.fr[1] = c.fr[2] * c.fr[1];
    f.st32(base + kRect + 4, fpu::ftrc_value(c.fr[1]));
    const s32 end = s32(u32(offset) + f.ld32(base + kSize));
    const s32 end_row = (end % s32(kColumnBytes)) * s32(kRows) / s32(kColumnBytes);
    f.st32(base + kEndRow, u32(end_row));
    c.fr[1] = float(end_row + 20);
    c.fr[1] = sy(f) * c.fr[1];
    c.fr[1] = c.fr[1] - float(s32(f.ld32(base + kRect + 4)));
    c.fr[1] = c.fr[1] + 1.0f;
    f.st32(base + kRect + 12, fpu::ftrc_value(c.fr[1]));
    label_x(f, k_label, x);
    return true;
}

// The first piece of a bar that runs into the next column: down to the column bottom.
void first_piece(Fn& f, u32 k_bottom) {
    Ctx& c = f.c;
    c.fr[1] = sy(f) * constant(f, k_bottom);
    c.fr[1] = c.fr[1] - float(s32(f.ld32(f.r[15] + kRect + 4)));
    f.st32(f.r[15] + kRect + 12, fpu::ftrc_value(c.fr[1]));
}

// The second piece at the top of the next column; false when that would be a fifth column.
bool second_piece(Fn& f, u32 k_top) {
    Ctx& c = f.c;
    const u32 base = f.r[15];
    const u32 next = f.ld32(base + kBarColumn) + 1;
    if (next >= kColumns) return false;
    f.st32(base + kRect, column_x(f, next));
    c.fr[1] = sy(f) * constant(f, k_top);
    f.st32(base + kRect + 4, fpu::ftrc_value(c.fr[1]));
    c.fr[1] = sy(f);
    c.fr[2] = float(s32(f.ld32(base + kEndRow)));
    c.fr[3] = 1.0f;
    c.fr[3] = std::fmaf(c.fr[1], c.fr[2], c.fr[3]);
    f.st32(base + kRect + 12, fpu::ftrc_value(c.fr[3]));
    return true;
}

// Label y := start row + 14, as s16.
void bar_label_y(Fn& f) { f.st16(f.r[15] + kLabelY, f.ld32(f.r[15] + kStartRow) + 14); }

}  // namespace

// window_draw of window C: four columns of sound RAM with their offsets, then a bar for every
// loaded sound bank with its offset beside it. Everything lives in the 96-byte frame.
TAVUN_FUNCTION(fn_8c05e2ae) {
    Fn f(ctx, mem, resume_pc, 0x8c05e2ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05e2ae: goto entry;
    case 0x8c05e2be: goto copied;
    case 0x8c05e2c6: goto context;
    case 0x8c05e2ce: goto coloured;
    case 0x8c05e2d6: goto column;
    case 0x8c05e2de: goto column_drawn;
    case 0x8c05e2e6: goto top_pen;
    case 0x8c05e2ee: goto top_printed;
    case 0x8c05e2f6: goto bottom_pen;
    case 0x8c05e2fe: goto bottom_printed;
    case 0x8c05e306: goto kind;
    case 0x8c05e30e: goto slot;
    case 0x8c05e316: goto looked_up;
    case 0x8c05e31e: goto filled;
    case 0x8c05e326: goto labelled;
    case 0x8c05e32e: goto first_filled;
    case 0x8c05e336: goto first_drawn;
    case 0x8c05e33e: goto second_filled;
    case 0x8c05e346: goto labelled;
    case 0x8c05e34e: goto label_pen_set;
    case 0x8c05e356: goto label_printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    if (f.ld32(r[5] + framework::kMsgTarget) != r[4]) {
        f.jump(0x8c05fcf4, fn_8c05fcf4);
        return;
    }
    f.st32(r[15] + kThis, r[4]);
    column_positions(f);
    r[0] = 16;
    r[1] = r[15] + kSprite;
    r[2] = kSpriteTemplate;
    f.call(kMovmemWords, libc_movmem_words, 0x8c05e2be);
copied:
    r[4] = f.ld32(framework::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c05e2c6);
context:
    r[4] = r[0];
    r[5] = f.ld32(r[15] + kThis) + kTextAttr;
    f.call(0x8c016844, fn_8c016844, 0x8c05e2ce);
coloured:
    base_rectangle(f);
    f.st32(r[15] + kColumn, 0);
column:
    f.st32(r[15] + kRect, column_x(f, f.ld32(r[15] + kColumn)));
    rect_args(f, kSprite);
    f.call(kSpriteRect, fn_8c017cf8, 0x8c05e2de);
column_drawn:
    column_label(f);
    label_pen(f, f.ld16(r[15] + kLabelX), 14);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e2e6);
top_pen:
    print_args(f, kColumnFormat, f.ld32(r[15] + kColumn) * kColumnBytes);
    f.call(0x8c018168, fn_8c018168, 0x8c05e2ee);
top_printed:
    r[15] += 8;
    label_pen(f, f.ld16(r[15] + kLabelX), 414);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e2f6);
bottom_pen:
    print_args(f, kColumnFormat, (f.ld32(r[15] + kColumn) + 1) * kColumnBytes);
    f.call(0x8c018168, fn_8c018168, 0x8c05e2fe);
bottom_printed:
    r[15] += 8;
    f.st32(r[15] + kColumn, f.ld32(r[15] + kColumn) + 1);
    if (f.ld32(r[15] + kColumn) < kColumns) {
        f.loop_head(0x8c05e2d6);
        goto column;
    }
    f.st32(r[15] + kKind, 0);
kind:
    // The first yellow kind takes its colour once for the three yellow kinds.
    if (f.ld32(r[15] + kKind) == kFirstSharedColour) set_fill(f, current(f).colour);
    f.st32(r[15] + kSlot, 0);
    goto slot_test;
slot:
    if (f.ld32(r[15] + kKind) < kFirstSharedColour) set_fill(f, current(f).colour);
    lookup_args(f, current(f).id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e316);
looked_up:
    if (!place_bar(f, current(f).label_x)) goto next;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split;
    rect_args(f, kFill);
    f.call(kFillRect, fn_8c017b0c, 0x8c05e31e);
filled:
    rect_args(f, kSprite);
    f.call(kSpriteRect, fn_8c017cf8, 0x8c05e326);
    goto labelled;
split:
    first_piece(f, current(f).bottom);
    rect_args(f, kFill);
    f.call(kFillRect, fn_8c017b0c, 0x8c05e32e);
first_filled:
    rect_args(f, kSprite);
    f.call(kSpriteRect, fn_8c017cf8, 0x8c05e336);
first_drawn:
    if (!second_piece(f, current(f).top)) goto labelled;
    rect_args(f, kFill);
    f.call(kFillRect, fn_8c017b0c, 0x8c05e33e);
second_filled:
    rect_args(f, kSprite);
    f.call(kSpriteRect, fn_8c017cf8, 0x8c05e346);
labelled:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e34e);
label_pen_set:
    print_args(f, current(f).format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e356);
label_printed:
    r[15] += 8;
next:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
slot_test:
    if (s32(f.ld32(r[15] + kSlot)) < s32(current(f).slots)) {
        f.loop_head(0x8c05e30e);
        goto slot;
    }
    f.st32(r[15] + kKind, f.ld32(r[15] + kKind) + 1);
    if (f.ld32(r[15] + kKind) < std::size(kKinds)) {
        f.loop_head(0x8c05e306);
        goto kind;
    }
    // The common exit's steps, in place.
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// The common exit of window C's drawing.
TAVUN_FUNCTION(fn_8c05fcf4) {
    Fn f(ctx, mem, resume_pc, 0x8c05fcf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05fcf4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05e2ae, fn_8c05e2ae, 0x8c05fcf4),
    TAVUN_ROW(0x8c05fcf4, fn_8c05fcf4, 0x8c05fd20),
};

}  // namespace orvex::gen
