// Resets of an actor's action-script state block. Both resets leave the flags at 3: a restart
// request for the runner's next script frame. The script selector is never touched.
#include "gen/tavun_part_08/script_state.h"

#include "gen/records/actor.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;

// Full reset, used when an actor is set up. r1 counts the array loops, r2 walks them.
TAVUN_FUNCTION(fn_8c095b80) {
    Fn f(ctx, mem, resume_pc, 0x8c095b80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095b80: goto entry;
    case 0x8c095b9c: goto params;
    case 0x8c095bc0: goto words;
    case 0x8c095c60: goto records;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kSignalF2, 0xffff);
    f.st16(r[4] + kOutcode43a, 0);
    r[1] = 0;
    r[2] = r[4] + kRequestParams414;
params:
    f.st16(r[2], 0);
    r[2] += 2;
    r[1] += 1;
    if (r[1] < kRequestParamCount) {
        f.loop_head(0x8c095b9c);
        goto params;
    }
    f.st32(r[4] + kScriptRequests410, 0);
    r[1] = 0;
    r[2] = r[4] + kScriptWords406;
words:
    f.st16(r[2], 0);
    r[2] += 2;
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c095bc0);
        goto words;
    }
    f.st8(r[4] + kScriptFlags438, kScriptFlagsReset);
    f.st32(r[4] + kCursor3f8, 0);
    f.st16(r[4] + kMovedX430, 0);
    f.st16(r[4] + kMovedY432, 0);
    f.st32(r[4] + kCursor3fc, 0);
    f.st32(r[4] + kSpawnOffsetX3f0, 0);
    f.st32(r[4] + kSpawnOffsetY3f4, 0);
    f.st16(r[4] + kExitMask42e, 0);
    f.st16(r[4] + kScriptStops404, 0);
    f.st16(r[4] + kScriptFrames400, 0);
    f.st16(r[4] + kWaitLimit402, 0);
    f.st16(r[4] + kLastX434, 0);
    f.st16(r[4] + kLastY436, 0);
    f.st16(r[4] + kFrameFlags46c, 0);
    r[1] = 0;
    r[2] = r[4] + kSlotValues43c;
records:
    f.st16(r[2], 0);
    f.st16(r[2] + 2, 0);
    f.st16(r[2] + 4, 0);
    r[2] += kSlotRecordSize;
    r[1] += 1;
    if (r[1] < kSlotRecordCount) {
        f.loop_head(0x8c095c60);
        goto records;
    }
    f.st32(r[4] + kDeferredChecks470, 0);
    f.st32(r[4] + kFrameWord474, 0);
    f.st32(r[4] + kCheckOps478, 0);
    f.st32(r[4] + kCheckOps47c, 0);
    return f.rts();
}

// Partial reset on an action change: variables, creation parameters and counters survive.
TAVUN_FUNCTION(fn_8c095d36) {
    Fn f(ctx, mem, resume_pc, 0x8c095d36);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095d36: goto entry;
    case 0x8c095d70: goto params;
    case 0x8c095da0: goto records;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kSignalF2, 0xffff);
    f.st8(r[4] + kScriptFlags438, kScriptFlagsReset);
    f.st32(r[4] + kCursor3f8, 0);
    f.st32(r[4] + kCursor3fc, 0);
    f.st16(r[4] + kExitMask42e, 0);
    f.st16(r[4] + kMovedX430, 0);
    f.st16(r[4] + kMovedY432, 0);
    f.st16(r[4] + kLastX434, 0);
    f.st16(r[4] + kLastY436, 0);
    r[1] = 0;
    r[2] = r[4] + kRequestParams414;
params:
    f.st16(r[2], 0);
    r[2] += 2;
    r[1] += 1;
    if (r[1] < kRequestParamCount) {
        f.loop_head(0x8c095d70);
        goto params;
    }
    f.st32(r[4] + kScriptRequests410, 0);
    f.st16(r[4] + kFrameFlags46c, 0);
    r[1] = 0;
    r[2] = r[4] + kSlotValues43c;
records:
    f.st16(r[2], 0);
    f.st16(r[2] + 2, 0);
    f.st16(r[2] + 4, 0);
    r[2] += kSlotRecordSize;
    r[1] += 1;
    if (r[1] < kSlotRecordCount) {
        f.loop_head(0x8c095da0);
        goto records;
    }
    return f.rts();
}

// Restart at the saved point: block start = restart point, flag bit 2 cleared, bit 1 set.
TAVUN_FUNCTION(fn_8c095fd6) {
    Fn f(ctx, mem, resume_pc, 0x8c095fd6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095fd6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + kCursor3fc);
    f.st32(r[4] + kCursor3f8, r[0]);
    r[0] = f.ld8(r[4] + kScriptFlags438) & 0xfb;
    f.st8(r[4] + kScriptFlags438, r[0]);
    r[0] = f.ld8(r[4] + kScriptFlags438) | 0x02;
    f.st8(r[4] + kScriptFlags438, r[0]);
    f.st16(r[4] + kScriptStops404, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c095b80, fn_8c095b80, 0x8c095d36),
    TAVUN_ROW(0x8c095d36, fn_8c095d36, 0x8c095fd6),
    TAVUN_ROW(0x8c095fd6, fn_8c095fd6, 0x8c096016),
};

}  // namespace orvex::gen
