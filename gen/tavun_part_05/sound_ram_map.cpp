// Window C's drawing. Rectangles go through the framework's fill and sprite routines, labels
// through its pen and formatted print (format and value pushed on the guest stack). A bank's
// second piece is left out where it would need a fifth column, and a bank starting at or beyond
// the end of sound RAM is left out whole: the map has four columns.
#include "gen/tavun_part_05/sound_ram_map.h"

#include <cmath>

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
              kStartRow = 88;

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
    case 0x8c05e2be: goto c1;
    case 0x8c05e2c6: goto c2;
    case 0x8c05e2ce: goto c3;
    case 0x8c05e2d6: goto column;
    case 0x8c05e2de: goto c4;
    case 0x8c05e2e6: goto c5;
    case 0x8c05e2ee: goto c6;
    case 0x8c05e2f6: goto c7;
    case 0x8c05e2fe: goto c8;
    case 0x8c05e306: goto slot0;
    case 0x8c05e30e: goto c9;
    case 0x8c05e316: goto c10;
    case 0x8c05e31e: goto c11;
    case 0x8c05e326: goto c12;
    case 0x8c05e32e: goto c13;
    case 0x8c05e336: goto c14;
    case 0x8c05e33e: goto c15;
    case 0x8c05e346: goto c16;
    case 0x8c05e34e: goto c17;
    case 0x8c05e356: goto slot1;
    case 0x8c05e35e: goto c18;
    case 0x8c05e366: goto c19;
    case 0x8c05e36e: goto c20;
    case 0x8c05e376: goto c21;
    case 0x8c05e37e: goto c22;
    case 0x8c05e386: goto c23;
    case 0x8c05e38e: goto c24;
    case 0x8c05e396: goto c25;
    case 0x8c05e39e: goto c26;
    case 0x8c05e3a6: goto slot2;
    case 0x8c05e3ae: goto c27;
    case 0x8c05e3b6: goto c28;
    case 0x8c05e3be: goto c29;
    case 0x8c05e3c6: goto c30;
    case 0x8c05e3ce: goto c31;
    case 0x8c05e3d6: goto c32;
    case 0x8c05e3de: goto c33;
    case 0x8c05e3e6: goto c34;
    case 0x8c05e3ee: goto c35;
    case 0x8c05e3f6: goto slot3;
    case 0x8c05e3fe: goto c36;
    case 0x8c05e406: goto c37;
    case 0x8c05e40e: goto c38;
    case 0x8c05e416: goto c39;
    case 0x8c05e41e: goto c40;
    case 0x8c05e426: goto c41;
    case 0x8c05e42e: goto c42;
    case 0x8c05e436: goto c43;
    case 0x8c05e43e: goto c44;
    case 0x8c05e446: goto slot4;
    case 0x8c05e44e: goto c45;
    case 0x8c05e456: goto c46;
    case 0x8c05e45e: goto c47;
    case 0x8c05e466: goto c48;
    case 0x8c05e46e: goto c49;
    case 0x8c05e476: goto c50;
    case 0x8c05e47e: goto c51;
    case 0x8c05e486: goto c52;
    case 0x8c05e48e: goto c53;
    case 0x8c05e496: goto slot5;
    case 0x8c05e49e: goto c54;
    case 0x8c05e4a6: goto c55;
    case 0x8c05e4ae: goto c56;
    case 0x8c05e4b6: goto c57;
    case 0x8c05e4be: goto c58;
    case 0x8c05e4c6: goto c59;
    case 0x8c05e4ce: goto c60;
    case 0x8c05e4d6: goto c61;
    case 0x8c05e4de: goto c62;
    case 0x8c05e4e6: goto slot6;
    case 0x8c05e4ee: goto c63;
    case 0x8c05e4f6: goto c64;
    case 0x8c05e4fe: goto c65;
    case 0x8c05e506: goto c66;
    case 0x8c05e50e: goto c67;
    case 0x8c05e516: goto c68;
    case 0x8c05e51e: goto c69;
    case 0x8c05e526: goto c70;
    case 0x8c05e52e: goto c71;
    case 0x8c05e536: goto slot7;
    case 0x8c05e53e: goto c72;
    case 0x8c05e546: goto c73;
    case 0x8c05e54e: goto c74;
    case 0x8c05e556: goto c75;
    case 0x8c05e55e: goto c76;
    case 0x8c05e566: goto c77;
    case 0x8c05e56e: goto c78;
    case 0x8c05e576: goto c79;
    case 0x8c05e57e: goto c80;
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
c1:
    r[4] = f.ld32(framework::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c05e2c6);
c2:
    r[4] = r[0];
    r[5] = f.ld32(r[15] + kThis) + kTextAttr;
    f.call(0x8c016844, fn_8c016844, 0x8c05e2ce);
c3:
    base_rectangle(f);
    f.st32(r[15] + kColumn, 0);
    goto column_test;
column:
    f.st32(r[15] + kRect, column_x(f, f.ld32(r[15] + kColumn)));
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e2de);
c4:
    column_label(f);
    label_pen(f, f.ld16(r[15] + kLabelX), 14);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e2e6);
c5:
    print_args(f, kColumnFormat, f.ld32(r[15] + kColumn) * kColumnBytes);
    f.call(0x8c018168, fn_8c018168, 0x8c05e2ee);
c6:
    r[15] += 8;
    label_pen(f, f.ld16(r[15] + kLabelX), 414);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e2f6);
c7:
    print_args(f, kColumnFormat, (f.ld32(r[15] + kColumn) + 1) * kColumnBytes);
    f.call(0x8c018168, fn_8c018168, 0x8c05e2fe);
c8:
    r[15] += 8;
    f.st32(r[15] + kColumn, f.ld32(r[15] + kColumn) + 1);
column_test:
    if (s32(f.ld32(r[15] + kColumn)) < 4) {
        f.loop_head(0x8c05e2d6);
        goto column;
    }
    // Kind 1.
    f.st32(r[15] + kSlot, 0);
    goto test0;
slot0:
    set_fill(f, kKinds[0].colour);
    lookup_args(f, kKinds[0].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e30e);
c9:
    if (!place_bar(f, kKinds[0].label_x)) goto next0;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split0;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e316);
c10:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e31e);
c11:
    goto label0;
split0:
    first_piece(f, kKinds[0].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e326);
c12:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e32e);
c13:
    if (!second_piece(f, kKinds[0].top)) goto label0;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e336);
c14:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e33e);
c15:
label0:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e346);
c16:
    print_args(f, kKinds[0].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e34e);
c17:
    r[15] += 8;
next0:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test0:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[0].slots)) {
        f.loop_head(0x8c05e306);
        goto slot0;
    }
    // Kind 2.
    f.st32(r[15] + kSlot, 0);
    goto test1;
slot1:
    set_fill(f, kKinds[1].colour);
    lookup_args(f, kKinds[1].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e35e);
c18:
    if (!place_bar(f, kKinds[1].label_x)) goto next1;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split1;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e366);
c19:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e36e);
c20:
    goto label1;
split1:
    first_piece(f, kKinds[1].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e376);
c21:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e37e);
c22:
    if (!second_piece(f, kKinds[1].top)) goto label1;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e386);
c23:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e38e);
c24:
label1:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e396);
c25:
    print_args(f, kKinds[1].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e39e);
c26:
    r[15] += 8;
next1:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test1:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[1].slots)) {
        f.loop_head(0x8c05e356);
        goto slot1;
    }
    // Kind 3.
    f.st32(r[15] + kSlot, 0);
    goto test2;
slot2:
    set_fill(f, kKinds[2].colour);
    lookup_args(f, kKinds[2].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e3ae);
c27:
    if (!place_bar(f, kKinds[2].label_x)) goto next2;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split2;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e3b6);
c28:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e3be);
c29:
    goto label2;
split2:
    first_piece(f, kKinds[2].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e3c6);
c30:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e3ce);
c31:
    if (!second_piece(f, kKinds[2].top)) goto label2;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e3d6);
c32:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e3de);
c33:
label2:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e3e6);
c34:
    print_args(f, kKinds[2].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e3ee);
c35:
    r[15] += 8;
next2:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test2:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[2].slots)) {
        f.loop_head(0x8c05e3a6);
        goto slot2;
    }
    // Kind 4.
    f.st32(r[15] + kSlot, 0);
    goto test3;
slot3:
    set_fill(f, kKinds[3].colour);
    lookup_args(f, kKinds[3].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e3fe);
c36:
    if (!place_bar(f, kKinds[3].label_x)) goto next3;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split3;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e406);
c37:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e40e);
c38:
    goto label3;
split3:
    first_piece(f, kKinds[3].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e416);
c39:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e41e);
c40:
    if (!second_piece(f, kKinds[3].top)) goto label3;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e426);
c41:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e42e);
c42:
label3:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e436);
c43:
    print_args(f, kKinds[3].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e43e);
c44:
    r[15] += 8;
next3:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test3:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[3].slots)) {
        f.loop_head(0x8c05e3f6);
        goto slot3;
    }
    // Kind 5.
    f.st32(r[15] + kSlot, 0);
    goto test4;
slot4:
    set_fill(f, kKinds[4].colour);
    lookup_args(f, kKinds[4].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e44e);
c45:
    if (!place_bar(f, kKinds[4].label_x)) goto next4;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split4;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e456);
c46:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e45e);
c47:
    goto label4;
split4:
    first_piece(f, kKinds[4].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e466);
c48:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e46e);
c49:
    if (!second_piece(f, kKinds[4].top)) goto label4;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e476);
c50:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e47e);
c51:
label4:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e486);
c52:
    print_args(f, kKinds[4].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e48e);
c53:
    r[15] += 8;
next4:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test4:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[4].slots)) {
        f.loop_head(0x8c05e446);
        goto slot4;
    }
    // Kind 6.
    set_fill(f, kKinds[5].colour);
    f.st32(r[15] + kSlot, 0);
    goto test5;
slot5:
    lookup_args(f, kKinds[5].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e49e);
c54:
    if (!place_bar(f, kKinds[5].label_x)) goto next5;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split5;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e4a6);
c55:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e4ae);
c56:
    goto label5;
split5:
    first_piece(f, kKinds[5].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e4b6);
c57:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e4be);
c58:
    if (!second_piece(f, kKinds[5].top)) goto label5;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e4c6);
c59:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e4ce);
c60:
label5:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e4d6);
c61:
    print_args(f, kKinds[5].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e4de);
c62:
    r[15] += 8;
next5:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test5:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[5].slots)) {
        f.loop_head(0x8c05e496);
        goto slot5;
    }
    // Kind 7.
    f.st32(r[15] + kSlot, 0);
    goto test6;
slot6:
    lookup_args(f, kKinds[6].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e4ee);
c63:
    if (!place_bar(f, kKinds[6].label_x)) goto next6;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split6;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e4f6);
c64:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e4fe);
c65:
    goto label6;
split6:
    first_piece(f, kKinds[6].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e506);
c66:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e50e);
c67:
    if (!second_piece(f, kKinds[6].top)) goto label6;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e516);
c68:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e51e);
c69:
label6:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e526);
c70:
    print_args(f, kKinds[6].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e52e);
c71:
    r[15] += 8;
next6:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test6:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[6].slots)) {
        f.loop_head(0x8c05e4e6);
        goto slot6;
    }
    // Kind 8.
    f.st32(r[15] + kSlot, 0);
    goto test7;
slot7:
    lookup_args(f, kKinds[7].id);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05e53e);
c72:
    if (!place_bar(f, kKinds[7].label_x)) goto next7;
    if (s32(f.ld32(r[15] + kRect + 12)) < 0) goto split7;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e546);
c73:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e54e);
c74:
    goto label7;
split7:
    first_piece(f, kKinds[7].bottom);
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e556);
c75:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e55e);
c76:
    if (!second_piece(f, kKinds[7].top)) goto label7;
    rect_args(f, kFill);
    f.call_reg(kFillRect, 0x8c05e566);
c77:
    rect_args(f, kSprite);
    f.call_reg(kSpriteRect, 0x8c05e56e);
c78:
label7:
    bar_label_y(f);
    label_pen(f, f.ld16(r[15] + kLabelX) & 0xffff, s32(f.ld16(r[15] + kLabelY)));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05e576);
c79:
    print_args(f, kKinds[7].format, f.ld32(r[15] + kOffset));
    f.call(0x8c018168, fn_8c018168, 0x8c05e57e);
c80:
    r[15] += 8;
next7:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test7:
    if (s32(f.ld32(r[15] + kSlot)) < s32(kKinds[7].slots)) {
        f.loop_head(0x8c05e536);
        goto slot7;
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
