// The routine-list clear, the record reset and the common entry step. The two routines that call
// keep the actor in r14 across their calls; their frame is r14 then pr, pushed in that order.
#include "gen/tavun_part_09/hit_bookkeeping.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/units.h"

namespace orvex::gen {

// Both counts first, then the six entries of the two lists side by side; the guest runs the six
// pairs of stores straight through.
TAVUN_FUNCTION(fn_8c0aae3e) {
    Fn f(ctx, mem, resume_pc, 0x8c0aae3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aae3e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
    f.st8(r[4] + actor::kRoutineList540 + actor::kRoutineCount, r[2]);
    f.st8(r[4] + actor::kRoutineList55c + actor::kRoutineCount, r[2]);
    for (u32 i = 0; i < actor::kRoutineSlots; ++i) {
        f.st32(r[4] + actor::kRoutineList540 + actor::kRoutines + 4 * i, r[2]);
        f.st32(r[4] + actor::kRoutineList55c + actor::kRoutines + 4 * i, r[2]);
    }
    return f.rts();
}

// Record reset: every field from 0x50c to 0x57f, the hit description through the byte fill, and
// both routine lists. Unlike the hit bookkeeping reset it clears the kind bits of 0x538 too.
TAVUN_FUNCTION(fn_8c0aaeac) {
    Fn f(ctx, mem, resume_pc, 0x8c0aaeac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aaeac: goto entry;
    case 0x8c0aaedc: goto filled;
    case 0x8c0aaf24: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[2] = 0;
    f.st16(r[14] + actor::kActionWord50c, r[2]);
    f.st32(r[14] + actor::kWord510, r[2]);
    f.st32(r[14] + actor::kWord518, r[2]);
    f.st32(r[14] + actor::kWord51c, r[2]);
    r[4] = r[14] + actor::kBytes520;
    r[5] = 0;
    r[6] = 16;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0aaedc);
filled:
    r[2] = 0;
    f.st32(r[14] + actor::kObjectFlags530, r[2]);
    f.st16(r[14] + actor::kBits534, r[2]);
    f.st32(r[14] + actor::kObjectFlags538, r[2]);
    f.st16(r[14] + actor::kWord53c, r[2]);
    r[1] = 0xffffffff;
    f.st8(r[14] + actor::kByte57c, r[1]);
    f.st8(r[14] + actor::kByte57f, r[2]);
    r[4] = r[14];
    f.call(0x8c0aae3e, fn_8c0aae3e, 0x8c0aaf24);
cleared:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Common entry step: routine lists, hit bookkeeping, then bits 6 and 7 of the facing byte.
TAVUN_FUNCTION(fn_8c0ab14e) {
    Fn f(ctx, mem, resume_pc, 0x8c0ab14e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ab14e: goto entry;
    case 0x8c0ab15c: goto lists_cleared;
    case 0x8c0ab166: goto bookkeeping_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0aae3e, fn_8c0aae3e, 0x8c0ab15c);
lists_cleared:
    r[4] = r[14];
    f.call(0x8c0ac774, fn_8c0ac774, 0x8c0ab166);
bookkeeping_reset:
    r[1] = f.ld8(r[14] + actor::kFacing) & 0x3f;
    f.st8(r[14] + actor::kFacing, r[1]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0aae3e, fn_8c0aae3e, 0x8c0aaeac),
    TAVUN_ROW(0x8c0aaeac, fn_8c0aaeac, 0x8c0aaf3c),
    TAVUN_ROW(0x8c0ab14e, fn_8c0ab14e, 0x8c0ab180),
};

}  // namespace orvex::gen
