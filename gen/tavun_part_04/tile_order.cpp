// Tile order callbacks on a tile map record (r4): +0 index, +4 column, +8 row, +12 columns,
// +16 rows, +20 outside (set to 1 only). r14 keeps the record across the runtime's division
// (dividend r1, divisor r0, result r0).
#include "gen/tavun_part_04/tile_order.h"

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ps = gfx_pass_state;

constexpr u32 kIndex = 0, kColumn = 4, kRow = 8, kColumns = 12, kRows = 16, kOutside = 20;

// Row above, row below, column above, column below the window: the first that holds marks the
// tile. r1 = the row, r2 = the column, r3 = the bound.
void window_test(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(r[14] + kRow);
    r[2] = f.ld32(r[14] + kColumn);
    r[3] = f.ld32(ps::kBase + ps::kWindowHighRow);
    if (r[1] > r[3]) goto outside;
    r[3] = f.ld32(ps::kBase + ps::kWindowLowRow);
    if (r[1] < r[3]) goto outside;
    r[3] = f.ld32(ps::kBase + ps::kWindowHighColumn);
    if (r[2] > r[3]) goto outside;
    r[3] = f.ld32(ps::kBase + ps::kWindowLowColumn);
    if (r[2] < r[3]) goto outside;
    return;
outside:
    f.st32(r[14] + kOutside, 1);
}

}  // namespace

TAVUN_FUNCTION(fn_8c054520) {
    Fn f(ctx, mem, resume_pc, 0x8c054520);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c054520: goto entry;
    case 0x8c05452e: goto column;
    case 0x8c05453a: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kIndex);
    r[0] = f.ld32(r[14] + kColumns);
    f.call(0x8c0fc43c, libc_umod, 0x8c05452e);
column:
    f.st32(r[14] + kColumn, r[0]);
    r[1] = f.ld32(r[14] + kIndex);
    r[0] = f.ld32(r[14] + kColumns);
    f.call(0x8c0fc2cc, libc_udiv, 0x8c05453a);
row:
    f.st32(r[14] + kRow, r[0]);
    window_test(f);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// column = columns - 1 - index / rows, wrapping for an index past the grid.
TAVUN_FUNCTION(fn_8c0545a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0545a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0545a0: goto entry;
    case 0x8c0545ae: goto column;
    case 0x8c0545be: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kIndex);
    r[0] = f.ld32(r[14] + kRows);
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0545ae);
column:
    r[2] = f.ld32(r[14] + kColumns) - 1 - r[0];
    f.st32(r[14] + kColumn, r[2]);
    r[1] = f.ld32(r[14] + kIndex);
    r[0] = f.ld32(r[14] + kRows);
    f.call(0x8c0fc43c, libc_umod, 0x8c0545be);
row:
    f.st32(r[14] + kRow, r[0]);
    window_test(f);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c054520, fn_8c054520, 0x8c0545a0),
    TAVUN_ROW(0x8c0545a0, fn_8c0545a0, 0x8c054620),
};

}  // namespace orvex::gen
