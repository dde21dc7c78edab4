// Window B's drawing. Every line goes through the framework's pen and formatted print, the format
// and its one argument pushed on the guest stack around the print.
#include "gen/tavun_part_05/sound_bank_draw.h"

#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

namespace {

// Locals below r14 and pr.
constexpr u32 kX = 0, kY = 4, kSlot = 8, kOffset = 12, kSize = 16, kLocals = 20;

// r4 = the window (r14), r5 and r6 = the pen for layout x `x` and the local y, each
// ftrc(float(v) * scale).
void pen_args(Fn& f, u32 x) {
    Ctx& c = f.c;
    u32* r = f.r;
    r[4] = r[14];
    c.fr[1] = float(s32(x));
    c.fr[2] = root_scale(f, framework::kTextScaleX);
    c.fr[1] = c.fr[1] * c.fr[2];
    r[5] = fpu::ftrc_value(c.fr[1]);
    c.fr[1] = float(s32(f.ld32(r[15] + kY)));
    c.fr[2] = root_scale(f, framework::kTextScaleY);
    c.fr[1] = c.fr[1] * c.fr[2];
    r[6] = fpu::ftrc_value(c.fr[1]);
}

// The print's stack arguments, format on top; r4 = the window.
void print_args(Fn& f, u32 format, u32 value) {
    f.push(value);
    f.push(format);
    f.r[4] = f.r[14];
}

// The slot lookup's arguments: kind, the slot local and the addresses of offset and size.
void lookup_args(Fn& f, u32 kind) {
    u32* r = f.r;
    r[4] = kind;
    r[5] = f.ld32(r[15] + kSlot);
    r[6] = r[15] + kOffset;
    r[7] = r[15] + kSize;
}

}  // namespace

// window_draw of window B: for each sound-bank kind a header line and one line per slot with
// the slot's size word as the lookup leaves it. Locals: x, y, slot, offset, size.
TAVUN_FUNCTION(fn_8c05d762) {
    Fn f(ctx, mem, resume_pc, 0x8c05d762);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d762: goto entry;
    case 0x8c05d772: goto c1;
    case 0x8c05d77a: goto c2;
    case 0x8c05d782: goto c3;
    case 0x8c05d78a: goto c4;
    case 0x8c05d792: goto slot0;
    case 0x8c05d79a: goto c5;
    case 0x8c05d7a2: goto c6;
    case 0x8c05d7aa: goto c7;
    case 0x8c05d7b2: goto c8;
    case 0x8c05d7ba: goto c9;
    case 0x8c05d7c2: goto slot1;
    case 0x8c05d7ca: goto c10;
    case 0x8c05d7d2: goto c11;
    case 0x8c05d7da: goto c12;
    case 0x8c05d7e2: goto c13;
    case 0x8c05d7ea: goto c14;
    case 0x8c05d7f2: goto slot2;
    case 0x8c05d7fa: goto c15;
    case 0x8c05d802: goto c16;
    case 0x8c05d80a: goto c17;
    case 0x8c05d812: goto c18;
    case 0x8c05d81a: goto c19;
    case 0x8c05d822: goto slot3;
    case 0x8c05d82a: goto c20;
    case 0x8c05d832: goto c21;
    case 0x8c05d83a: goto c22;
    case 0x8c05d842: goto c23;
    case 0x8c05d84a: goto c24;
    case 0x8c05d852: goto slot4;
    case 0x8c05d85a: goto c25;
    case 0x8c05d862: goto c26;
    case 0x8c05d86a: goto c27;
    case 0x8c05d872: goto c28;
    case 0x8c05d87a: goto c29;
    case 0x8c05d882: goto slot5;
    case 0x8c05d88a: goto c30;
    case 0x8c05d892: goto c31;
    case 0x8c05d89a: goto c32;
    case 0x8c05d8a2: goto c33;
    case 0x8c05d8aa: goto c34;
    case 0x8c05d8b2: goto slot6;
    case 0x8c05d8ba: goto c35;
    case 0x8c05d8c2: goto c36;
    case 0x8c05d8ca: goto c37;
    case 0x8c05d8d2: goto c38;
    case 0x8c05d8da: goto c39;
    case 0x8c05d8e2: goto slot7;
    case 0x8c05d8ea: goto c40;
    case 0x8c05d8f2: goto c41;
    case 0x8c05d8fa: goto c42;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    f.st32(r[15] + kX, 8);
    f.st32(r[15] + kY, 16);
    if (f.ld32(r[5] + framework::kMsgTarget) != r[14]) goto done;
    r[4] = f.ld32(framework::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c05d772);
c1:
    r[4] = r[0];
    r[5] = r[14] + kTextAttr;
    f.call(0x8c016844, fn_8c016844, 0x8c05d77a);
c2:
    // Block 1.
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d782);
c3:
    print_args(f, kSlotHeaderFormat, 0x8c110388);
    f.call(0x8c018168, fn_8c018168, 0x8c05d78a);
c4:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test0;
slot0:
    lookup_args(f, 0x42444d53);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d79a);
c5:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d7a2);
c6:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d7aa);
c7:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test0:
    if (s32(f.ld32(r[15] + kSlot)) < 2) {
        f.loop_head(0x8c05d792);
        goto slot0;
    }
    // Block 2.
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d7b2);
c8:
    print_args(f, kSlotHeaderFormat, 0x8c110398);
    f.call(0x8c018168, fn_8c018168, 0x8c05d7ba);
c9:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test1;
slot1:
    lookup_args(f, 0x42534d53);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d7ca);
c10:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d7d2);
c11:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d7da);
c12:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test1:
    if (s32(f.ld32(r[15] + kSlot)) < 16) {
        f.loop_head(0x8c05d7c2);
        goto slot1;
    }
    // Block 3.
    f.st32(r[15] + kX, f.ld32(r[15] + kX) + 80);
    f.st32(r[15] + kY, 46);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d7e2);
c13:
    print_args(f, kSlotHeaderFormat, 0x8c1103a4);
    f.call(0x8c018168, fn_8c018168, 0x8c05d7ea);
c14:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test2;
slot2:
    lookup_args(f, 0x42504d53);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d7fa);
c15:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d802);
c16:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d80a);
c17:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test2:
    if (s32(f.ld32(r[15] + kSlot)) < 16) {
        f.loop_head(0x8c05d7f2);
        goto slot2;
    }
    // Block 4.
    f.st32(r[15] + kX, f.ld32(r[15] + kX) + 80);
    f.st32(r[15] + kY, 46);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d812);
c18:
    print_args(f, kSlotHeaderFormat, 0x8c1103b0);
    f.call(0x8c018168, fn_8c018168, 0x8c05d81a);
c19:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test3;
slot3:
    lookup_args(f, 0x42534f53);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d82a);
c20:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d832);
c21:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d83a);
c22:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test3:
    if (s32(f.ld32(r[15] + kSlot)) < 16) {
        f.loop_head(0x8c05d822);
        goto slot3;
    }
    // Block 5.
    f.st32(r[15] + kX, f.ld32(r[15] + kX) + 80);
    f.st32(r[15] + kY, 46);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d842);
c23:
    print_args(f, kSlotHeaderFormat, 0x8c1103bc);
    f.call(0x8c018168, fn_8c018168, 0x8c05d84a);
c24:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test4;
slot4:
    lookup_args(f, 0x52535053);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d85a);
c25:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d862);
c26:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d86a);
c27:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test4:
    if (s32(f.ld32(r[15] + kSlot)) < 16) {
        f.loop_head(0x8c05d852);
        goto slot4;
    }
    // Block 6.
    f.st32(r[15] + kX, 88);
    f.st32(r[15] + kY, 16);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d872);
c28:
    print_args(f, kSlotHeaderFormat, 0x8c1103c8);
    f.call(0x8c018168, fn_8c018168, 0x8c05d87a);
c29:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test5;
slot5:
    lookup_args(f, 0x424f4653);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d88a);
c30:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d892);
c31:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d89a);
c32:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test5:
    if (s32(f.ld32(r[15] + kSlot)) < 1) {
        f.loop_head(0x8c05d882);
        goto slot5;
    }
    // Block 7.
    f.st32(r[15] + kX, f.ld32(r[15] + kX) + 80);
    f.st32(r[15] + kY, 16);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d8a2);
c33:
    print_args(f, kSlotHeaderFormat, 0x8c1103d4);
    f.call(0x8c018168, fn_8c018168, 0x8c05d8aa);
c34:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test6;
slot6:
    lookup_args(f, 0x42504653);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d8ba);
c35:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d8c2);
c36:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d8ca);
c37:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test6:
    if (s32(f.ld32(r[15] + kSlot)) < 1) {
        f.loop_head(0x8c05d8b2);
        goto slot6;
    }
    // Block 8.
    f.st32(r[15] + kX, f.ld32(r[15] + kX) + 80);
    f.st32(r[15] + kY, 16);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d8d2);
c38:
    print_args(f, kSlotHeaderFormat, 0x8c1103e0);
    f.call(0x8c018168, fn_8c018168, 0x8c05d8da);
c39:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto test7;
slot7:
    lookup_args(f, 0x57504653);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d8ea);
c40:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d8f2);
c41:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d8fa);
c42:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
test7:
    if (s32(f.ld32(r[15] + kSlot)) < 1) {
        f.loop_head(0x8c05d8e2);
        goto slot7;
    }
done:
    r[0] = 0;
    r[15] += kLocals;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05d762, fn_8c05d762, 0x8c05de92),
};

}  // namespace orvex::gen
