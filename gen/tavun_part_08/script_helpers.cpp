// The routines the action-script opcode handlers share: the signal setter, the call through the
// script routine table and the compare by operator code.
#include "gen/tavun_part_08/script_helpers.h"

#include "gen/records/actor_script.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;

// Only the low 16 bits of r5 count; 0xffff asks for the finish of the segment instead.
TAVUN_FUNCTION(fn_8c097d08) {
    Fn f(ctx, mem, resume_pc, 0x8c097d08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097d08: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] &= 0xffff;
    if (r[5] == kNoSignal) {
        r[1] = f.ld8(r[4] + kScriptFlags438) | kFlagFinish;
        f.st8(r[4] + kScriptFlags438, r[1]);
    } else {
        f.st16(r[4] + kSignalF2, r[5]);
    }
    r[0] = 1;
    return f.rts();
}

// The routine table has no bounds check; r4 reaches the routine unchanged, its r0 is dropped.
TAVUN_FUNCTION(fn_8c097d4c) {
    Fn f(ctx, mem, resume_pc, 0x8c097d4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097d4c: goto entry;
    case 0x8c097d64: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = f.ld32(script::kRoutineTable + 4 * r[5]);
    f.call_reg(r[0], 0x8c097d64);
returned:
    ctx.pr = f.pop();
    r[0] = 1;
    return f.rts();
}

// Codes 0-5: ==, !=, >, <, >=, <= on signed values; 6 always; anything else never.
TAVUN_FUNCTION(fn_8c097d7c) {
    Fn f(ctx, mem, resume_pc, 0x8c097d7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097d7c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    {
        const s32 a = s32(r[4]);
        const s32 b = s32(r[5]);
        switch (r[6]) {
        case 0: r[0] = a == b; break;
        case 1: r[0] = a != b; break;
        case 2: r[0] = a > b; break;
        case 3: r[0] = a < b; break;
        case 4: r[0] = a >= b; break;
        case 5: r[0] = a <= b; break;
        case 6: r[0] = 1; break;
        default: r[0] = 0; break;
        }
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c097d08, fn_8c097d08, 0x8c097d4c),
    TAVUN_ROW(0x8c097d4c, fn_8c097d4c, 0x8c097d7c),
    TAVUN_ROW(0x8c097d7c, fn_8c097d7c, 0x8c097e38),
};

}  // namespace orvex::gen
