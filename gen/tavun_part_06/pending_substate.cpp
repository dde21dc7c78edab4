// The pending sub-state: while a sub-state below 13 is pending, each run writes its palette
// code into request cell 2 through the branch table at 0x8c078fa8 (offsets from 0x8c078fa4,
// read at run time); the countdown then drops by one per run, and a run that finds it 0 clears
// the sub-state.
#include "gen/tavun_part_06/pending_substate.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;

namespace {

constexpr u32 kCellWrite = 0x8c0cf610;  // r4 cells, r5 index, r6 value: u16 cell = value
constexpr u32 kBranchTable = 0x8c078fa8;
constexpr u32 kBranchBase = 0x8c078fa4;
constexpr u32 kHandlerCount = 13;

// The palette code each handler writes, in handler order.
constexpr u32 kCodes[] = {0x18, 0x19, 0x1a, 0x1b, 0x1d, 0x1c, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x00};

}  // namespace

// Frame: pr pushed, then 12 bytes: +8 the actor, +0 the countdown read (sign-extended).
TAVUN_FUNCTION(fn_8c078f80) {
    Fn f(ctx, mem, resume_pc, 0x8c078f80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078f80: goto entry;
    case 0x8c078fa0: goto branch;
    case 0x8c078fc2: r[6] = kCodes[0]; goto handler;
    case 0x8c078fd6: r[6] = kCodes[1]; goto handler;
    case 0x8c078fea: r[6] = kCodes[2]; goto handler;
    case 0x8c078ffe: r[6] = kCodes[3]; goto handler;
    case 0x8c079012: r[6] = kCodes[4]; goto handler;
    case 0x8c079026: r[6] = kCodes[5]; goto handler;
    case 0x8c07903a: r[6] = kCodes[6]; goto handler;
    case 0x8c07904e: r[6] = kCodes[7]; goto handler;
    case 0x8c079062: r[6] = kCodes[8]; goto handler;
    case 0x8c079076: r[6] = kCodes[9]; goto handler;
    case 0x8c079090: r[6] = kCodes[10]; goto handler;
    case 0x8c0790a4: r[6] = kCodes[11]; goto handler;
    case 0x8c0790b8: r[6] = kCodes[12]; goto handler;
    case 0x8c0790cc: goto countdown;
    case 0x8c0790f4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    r[0] = f.ld16(r[4] + kPendingSubstate) & 0xffff;
    if (r[0] >= kHandlerCount) goto countdown;
    r[1] = kBranchBase + (f.ld16(kBranchTable + 2 * r[0]) & 0xffff);
// The branch through the table (r1 its target): a native replacement that hands an unknown
// displacement back to guest code names this site.
branch:
    {
        const int handler = f.table_jump(0x8c078fa0, r[1],
                                         {0x8c078fc2, 0x8c078fd6, 0x8c078fea, 0x8c078ffe, 0x8c079012,
                                          0x8c079026, 0x8c07903a, 0x8c07904e, 0x8c079062, 0x8c079076,
                                          0x8c079090, 0x8c0790a4, 0x8c0790b8});
        if (handler < 0) return;
        r[6] = kCodes[handler];
    }
handler:
    r[4] = f.ld32(r[15] + 8) + kPaletteRequests;
    r[5] = 2;
    f.call(kCellWrite, fn_8c0cf610, 0x8c0790cc);
countdown:
    r[4] = f.ld32(r[15] + 8);
    r[0] = f.ld16(r[4] + kSubstateTimer);
    f.st32(r[15], r[0]);
    if (r[0] != 0) {
        f.st16(r[4] + kSubstateTimer, r[0] - 1);
        goto done;
    }
    f.call(0x8c079130, fn_8c079130, 0x8c0790f4);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c079108) {
    Fn f(ctx, mem, resume_pc, 0x8c079108);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079108: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kPendingSubstate, 0);
    f.st16(r[4] + kSubstateWord, 0);
    f.st16(r[4] + kSubstateTimer, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c079130) {
    Fn f(ctx, mem, resume_pc, 0x8c079130);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079130: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kPendingSubstate, 0);
    f.st16(r[4] + kSubstateTimer, 0);
    return f.rts();
}

// Leaf with an 8-byte frame: +4 the actor, +2 r5 and +0 r6 as halfwords; 18 cycles; r0 = 0x4f6.
TAVUN_FUNCTION(fn_8c07914e) {
    Fn f(ctx, mem, resume_pc, 0x8c07914e, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07914e: goto entry;
    default: return f.miss();
    }
entry:
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st16(r[15] + 2, r[5]);
    f.st16(r[15], r[6]);
    f.st16(r[4] + kPendingSubstate, f.ld16(r[15] + 2));
    f.st16(r[4] + kSubstateTimer, f.ld16(r[15]));
    r[0] = kSubstateTimer;
    r[15] += 8;
    f.charge(18);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c078f80, fn_8c078f80, 0x8c079108),
    TAVUN_ROW(0x8c079108, fn_8c079108, 0x8c079130),
    TAVUN_ROW(0x8c079130, fn_8c079130, 0x8c07914e),
    TAVUN_ROW(0x8c07914e, fn_8c07914e, 0x8c079176),
};

}  // namespace orvex::gen
