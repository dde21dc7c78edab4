// Load request stepping. The step word and the machine's state are shared by every caller: one
// set loads at a time, and a caller that comes while another set is half loaded carries that set
// on. A set whose count word is 0 never reaches its last entry (the test is step >= count - 1
// without sign), as in the guest.
#include "gen/tavun_part_14/load_request.h"

#include "gen/records/loader.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace loader;

namespace {
constexpr u32 kResetRenderStatus = 0x8c013144;
constexpr u32 kEntryDone = 1;
constexpr u32 kFailed = u32(-1);
}  // namespace

// Request step: r8 the set.
TAVUN_FUNCTION(fn_8c0f3448) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3448);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3448: goto entry;
    case 0x8c0f3458: goto dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[5] = f.ld32(kMachineStep);
    f.call(0x8c0f34a2, fn_8c0f34a2, 0x8c0f3458);
dispatched:
    f.st32(kMachineResult, r[0]);
    if (r[0] == kFailed) {
        f.st32(kMachineStep, 0);
    } else if (r[0] == kEntryDone) {
        r[1] = f.ld32(kMachineStep);
        if (r[1] >= f.ld32(r[8] + kSetCount) - 1) {
            f.st32(kMachineStep, 0);
        } else {
            f.st32(kMachineStep, r[1] + 1);
            r[0] = 0;
        }
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// State dispatch: r8 the set, r9 the index; the handler of the current state runs at least once,
// again at once while the loop flag is set.
TAVUN_FUNCTION(fn_8c0f34a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0f34a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f34a2: goto entry;
    case 0x8c0f34b4: goto started;
    case 0x8c0f34d0: goto run_state;
    case 0x8c0f34e4: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    if (f.ld32(kMachineState) != 0) goto run_state;
    f.call(kResetRenderStatus, fn_8c013144, 0x8c0f34b4);
started:
    f.st32(kMachineSet, r[8]);
    f.st32(kMachineEntry, f.ld32(r[8] + kSetEntries) + kSetEntrySize * r[9]);
    f.st32(kMachineIndex, r[9]);
    f.st32(kMachineContinue, 1);
    f.st32(kMachineState, 1);
run_state:
    r[1] = f.ld32(kMachineHandlers + 4 * f.ld32(kMachineState));
    f.st32(kMachineHandler, r[1]);
    f.call_reg(r[1], 0x8c0f34e4);
handled:
    if (f.ld32(kMachineLoopFlag) != 0) {
        f.loop_head(0x8c0f34d0);
        goto run_state;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f3448, fn_8c0f3448, 0x8c0f34a2),
    TAVUN_ROW(0x8c0f34a2, fn_8c0f34a2, 0x8c0f3512),
};

}  // namespace orvex::gen
