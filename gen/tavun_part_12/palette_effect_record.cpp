// The PaletteEffectRecord helpers: a fighter's base palette row from its descriptor, the reset
// of the record, and the store into one of its request cells. Each keeps its arguments in a
// 12-byte frame.
#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace pb = palette_block;

// r0 = 18 * side + 6 * slot + 2. Frame: +8 the descriptor, +4 the side, +0 the slot.
TAVUN_FUNCTION(fn_8c0cf0d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0cf0d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf0d8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, (r[4] >> 2) & 3);
    f.st32(r[15], (r[4] >> 4) & 3);
    r[0] = f.ld32(r[15]) * 6 + f.ld32(r[15] + 4) * 18 + 2;
    r[15] += 12;
    return f.rts();
}

// Reset of the record at r4 with base row r5 (low byte); the frame count (+15) is kept; r0 = 1.
// Frame: +8 the record, +4 the row, +0 the cell index (3 afterwards).
TAVUN_FUNCTION(fn_8c0cf110) {
    constexpr u32 kCellLoop = 0x8c0cf13e;
    Fn f(ctx, mem, resume_pc, 0x8c0cf110);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf110: goto entry;
    case kCellLoop: goto cell_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st8(r[4] + pb::kBaseRow, f.ld8(r[15] + 4));
    f.st16(r[4] + pb::kEffect, 0);
    f.st16(r[4] + pb::kPreviousEffect, 0);
    f.st32(r[15], 0);
cell_loop:
    if (s32(f.ld32(r[15])) < s32(pb::kCellCount)) {
        f.st16(r[4] + 2 * f.ld32(r[15]), 0);
        f.st32(r[15], f.ld32(r[15]) + 1);
        f.loop_head(kCellLoop);
        goto cell_loop;
    }
    f.st8(r[4] + pb::kStep, 0);
    f.st8(r[4] + pb::kFlags, 0);
    f.st16(r[4] + pb::kAngle, 0);
    r[0] = 1;
    r[15] += 12;
    return f.rts();
}

// u16 r4[r5] := r6; r0 = r4. Frame: +8 r4, +4 r5, +0 r6. 12 cycles.
TAVUN_FUNCTION(fn_8c0cf610) {
    Fn f(ctx, mem, resume_pc, 0x8c0cf610, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf610: goto entry;
    default: return f.miss();
    }
entry:
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[6]);
    f.st16(r[4] + 2 * r[5], r[6]);
    r[0] = r[4];
    r[15] += 12;
    f.charge(12);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cf0d8, fn_8c0cf0d8, 0x8c0cf110),
    TAVUN_ROW(0x8c0cf110, fn_8c0cf110, 0x8c0cf1b8),
    TAVUN_ROW(0x8c0cf610, fn_8c0cf610, 0x8c0cf628),
};

}  // namespace orvex::gen
