// Window B's drawing. Every line goes through the framework's pen and formatted print, the format
// and its one argument pushed on the guest stack around the print.
#include "gen/tavun_part_05/sound_bank_draw.h"

#include <iterator>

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
constexpr u32 kX = 0, kY = 4, kSlot = 8, kOffset = 12, kSize = 16, kBlock = 20, kLocals = 24;

// One block of lines: the kind, its slot count, its header text and where it starts (x moved
// by x_step, or set to x_set; y set to y_set; -1: kept).
struct Block {
    u32 kind, slots, header;
    u32 x_step;
    s32 x_set, y_set;
};
constexpr Block kBlocks[] = {
    {0x42444d53, 2, 0x8c110388, 0, -1, -1},   {0x42534d53, 16, 0x8c110398, 0, -1, -1},
    {0x42504d53, 16, 0x8c1103a4, 80, -1, 46}, {0x42534f53, 16, 0x8c1103b0, 80, -1, 46},
    {0x52535053, 16, 0x8c1103bc, 80, -1, 46}, {0x424f4653, 1, 0x8c1103c8, 0, 88, 16},
    {0x42504653, 1, 0x8c1103d4, 80, -1, 16},  {0x57504653, 1, 0x8c1103e0, 80, -1, 16},
};

const Block& current(Fn& f) { return kBlocks[f.ld32(f.r[15] + kBlock)]; }

// x and y as the block wants them before its header.
void start_block(Fn& f) {
    const u32 base = f.r[15];
    const Block& b = current(f);
    if (b.x_set >= 0)
        f.st32(base + kX, u32(b.x_set));
    else if (b.x_step != 0)
        f.st32(base + kX, f.ld32(base + kX) + b.x_step);
    if (b.y_set >= 0) f.st32(base + kY, u32(b.y_set));
}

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
// the slot's size word as the lookup leaves it.
TAVUN_FUNCTION(fn_8c05d762) {
    Fn f(ctx, mem, resume_pc, 0x8c05d762);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05d762: goto entry;
    case 0x8c05d772: goto context;
    case 0x8c05d77a: goto coloured;
    case 0x8c05d782: goto block;
    case 0x8c05d78a: goto header_pen;
    case 0x8c05d792: goto header_printed;
    case 0x8c05d79a: goto slot;
    case 0x8c05d7a2: goto looked_up;
    case 0x8c05d7aa: goto row_pen;
    case 0x8c05d7b2: goto row_printed;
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
context:
    r[4] = r[0];
    r[5] = r[14] + kTextAttr;
    f.call(0x8c016844, fn_8c016844, 0x8c05d77a);
coloured:
    f.st32(r[15] + kBlock, 0);
block:
    start_block(f);
    pen_args(f, f.ld32(r[15] + kX) - 8);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d78a);
header_pen:
    print_args(f, kSlotHeaderFormat, current(f).header);
    f.call(0x8c018168, fn_8c018168, 0x8c05d792);
header_printed:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, 0);
    goto slot_test;
slot:
    lookup_args(f, current(f).kind);
    f.call(0x8c01c968, fn_8c01c968, 0x8c05d7a2);
looked_up:
    pen_args(f, f.ld32(r[15] + kX));
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05d7aa);
row_pen:
    print_args(f, kSlotRowFormat, f.ld32(r[15] + kSize));
    f.call(0x8c018168, fn_8c018168, 0x8c05d7b2);
row_printed:
    r[15] += 8;
    f.st32(r[15] + kY, f.ld32(r[15] + kY) + 10);
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
slot_test:
    if (s32(f.ld32(r[15] + kSlot)) < s32(current(f).slots)) {
        f.loop_head(0x8c05d79a);
        goto slot;
    }
    f.st32(r[15] + kBlock, f.ld32(r[15] + kBlock) + 1);
    if (f.ld32(r[15] + kBlock) < std::size(kBlocks)) {
        f.loop_head(0x8c05d782);
        goto block;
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
