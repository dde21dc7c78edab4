// The block reset (every new ActorRecord, and a fighter whose variant changed) and the
// command-end reset (a new command program). Both are leaf routines without a frame; r0 ends 0,
// r1 1 and r2 the last value they moved.
#include "gen/tavun_part_13/cpu_work_area.h"

#include "gen/records/cpu_opponent.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

// Stores in the guest's order; the scan cursor, the threat timer and the bytes +0x255 to +0x25d
// are kept.
TAVUN_FUNCTION(fn_8c0e23bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0e23bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e23bc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = 1;
    r[2] = kNoScriptByte;
    f.st32(r[4] + kScript, r[0]);
    f.st16(r[4] + kCountdown, r[0]);
    f.st16(r[4] + kCountdown2, r[0]);
    f.st8(r[4] + kStartDelay, r[0]);
    f.st8(r[4] + kStartPhase, r[0]);
    f.st32(r[4] + kWord214, r[1]);
    f.st32(r[4] + kWord218, r[1]);
    f.st8(r[4] + kScriptByte, r[2]);
    f.st32(r[4] + kWord220, r[0]);
    f.st16(r[4] + kNotedAction, r[0]);
    f.st16(r[4] + kActionCount, r[0]);
    f.st32(r[4] + kScanHit, r[0]);
    f.st16(r[4] + kFlags234, r[0]);
    f.st32(r[4] + kFlags, r[0]);
    f.st32(r[4] + kFlags23c, r[0]);
    for (u32 off : {kReaction, kCommandFrames, kPreviousFrames, kClock, kClockSaved, kWord248,
                    kWord24a, kWaitUntil})
        f.st16(r[4] + off, r[0]);
    f.st8(r[4] + kCmdKind, r[0]);
    f.st16(r[4] + kWatchAction, r[0]);
    f.st8(r[4] + kVariant, r[0]);
    f.st8(r[4] + kWatchMisses, r[0]);
    f.st8(r[4] + kRepeat, r[0]);
    return f.rts();
}

// The finished command's frame count moves to kPreviousFrames before the count is cleared; of
// kFlags23c only the watch bit is cleared. r2 ends as the old frame count.
TAVUN_FUNCTION(fn_8c0e2a4a) {
    Fn f(ctx, mem, resume_pc, 0x8c0e2a4a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e2a4a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = 1;
    r[2] = f.ld16(r[4] + kCommandFrames);
    f.st16(r[4] + kPreviousFrames, r[2]);
    f.st16(r[4] + kCommandFrames, r[0]);
    f.st8(r[4] + kStartPhase, r[0]);
    f.st32(r[4] + kWord214, r[1]);
    for (u32 off : {kActionCount, kClock, kClockSaved, kWaitUntil, kFlags234}) f.st16(r[4] + off, r[0]);
    f.st32(r[4] + kFlags, r[0]);
    f.st32(r[4] + kFlags23c, f.ld32(r[4] + kFlags23c) & ~kWatchArmed);
    for (u32 off : {kWord248, kWord24a, kWatchAction}) f.st16(r[4] + off, r[0]);
    f.st8(r[4] + kWatchMisses, r[0]);
    f.st8(r[4] + kRepeat, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e23bc, fn_8c0e23bc, 0x8c0e24e4),
    TAVUN_ROW(0x8c0e2a4a, fn_8c0e2a4a, 0x8c0e2b00),
};

}  // namespace orvex::gen
