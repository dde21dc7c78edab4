// Side team tasks: record fill, signal collection, pending slot states, ready reports and the
// two-side step barrier.
#include "gen/tavun_part_09/side_team.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/side_team.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace st = side_team;

u32 side_field(Fn& f, u32 record, u32 offset) {
    return player::record(f.ld8(record + st::kTeamSide) & 0xff) + offset;
}
}  // namespace

// Fill: per slot k (r1) the six bytes in order; r2 = the first fighting-order byte.
TAVUN_FUNCTION(fn_8c0aa854) {
    Fn f(ctx, mem, resume_pc, 0x8c0aa854);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aa854: goto entry;
    case 0x8c0aa870: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + st::kTeamSide, r[5]);
    r[1] = 0;
slot:
    r[2] = f.ld8(player::record(0) + player::kRecordSize * r[5] + player::kOrder) & 0xff;
    f.st8(r[4] + st::kSlotChangeCount + r[1], 0);
    f.st8(r[4] + st::kSlotState + r[1], r[1] == r[2] ? st::kFirstFighterState : st::kWaitingState);
    f.st8(r[4] + st::kPreviousSlotState + r[1], 0);
    f.st8(r[4] + st::kPendingSlotState + r[1], st::kNone);
    f.st8(r[4] + st::kControlSignal + r[1], st::kNone);
    f.st8(r[4] + st::kFighterSignal + r[1], st::kNone);
    r[1] += 1;
    if (r[1] < 3) {
        f.loop_head(0x8c0aa870);
        goto slot;
    }
    f.st8(r[4] + st::kStepByte19, 0);
    f.st16(r[4] + st::kStepWord20, 0);
    f.st8(r[4] + st::kStepByte22, 0);
    f.st16(r[4] + st::kStepWords24, 0);
    f.st16(r[4] + st::kStepWords24 + 2, 0);
    f.st16(r[4] + st::kStepWords24 + 4, 0);
    return f.rts();
}

// Collect: r1 = slot, r2 = the task, r3 = its actor, r0 = the signal; two passes, control tasks
// then fighters, each bounded by the side's team size read again per slot (signed).
TAVUN_FUNCTION(fn_8c0aa934) {
    constexpr u32 kControl = 0x8c0aa950;
    constexpr u32 kFighter = 0x8c0aa9c0;
    Fn f(ctx, mem, resume_pc, 0x8c0aa934);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aa934: goto entry;
    case kControl: goto control;
    case kFighter: goto fighter;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
control:
    if (s32(r[1]) >= s32(f.ld8(side_field(f, r[4], player::kSize)))) goto fighters;
    r[2] = f.ld32(side_field(f, r[4], player::kSlotTask5c) + 4 * r[1]);
    if (r[2] != 0) {
        r[3] = f.ld32(r[2] + task::kData);
        r[0] = f.ld8(r[3] + actor::kSignalF6) & 0xff;
        if (r[0] != st::kNone) {
            f.st8(r[4] + st::kControlSignal + r[1], r[0]);
            f.st8(r[3] + actor::kSignalF6, st::kNone);
        }
    }
    r[1] += 1;
    f.loop_head(kControl);
    goto control;
fighters:
    r[1] = 0;
fighter:
    if (s32(r[1]) >= s32(f.ld8(side_field(f, r[4], player::kSize)))) return f.rts();
    r[2] = f.ld32(side_field(f, r[4], player::kFighterContext) + 4 * r[1]);
    if (r[2] != 0) {
        r[3] = f.ld32(r[2] + task::kData);
        r[0] = f.ld8(r[3] + actor::kSignalF6) & 0xff;
        if (r[0] != st::kNone) {
            f.st8(r[4] + st::kFighterSignal + r[1], r[0]);
            f.st8(r[3] + actor::kSignalF6, st::kNone);
        }
    }
    r[1] += 1;
    f.loop_head(kFighter);
    goto fighter;
}

// Apply: r14 = the record, r13 = slot, r12 = the pending state across the two calls.
TAVUN_FUNCTION(fn_8c0aaa50) {
    constexpr u32 kSlot = 0x8c0aaa64;
    constexpr u32 kRoutineSet = 0x8c0aaa98;
    constexpr u32 kEntered = 0x8c0aaab4;
    Fn f(ctx, mem, resume_pc, 0x8c0aaa50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aaa50: goto entry;
    case kSlot: goto slot;
    case kRoutineSet: goto routine_set;
    case kEntered: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
slot:
    if (s32(r[13]) >= s32(f.ld8(side_field(f, r[14], player::kSize)))) goto done;
    r[12] = f.ld8(r[14] + st::kPendingSlotState + r[13]) & 0xff;
    if (r[12] == st::kNone) goto next;
    r[5] = f.ld32(side_field(f, r[14], player::kSlotTask5c) + 4 * r[13]);
    if (r[5] == 0) goto next;
    r[4] = f.ld32(st::kSlotStateRoutines + 4 * r[12]);
    f.call(0x8c079b32, fn_8c079b32, kRoutineSet);
routine_set:
    r[1] = f.ld32(side_field(f, r[14], player::kFighterContext) + 4 * r[13]);
    r[4] = f.ld32(r[1] + task::kData);
    f.call_reg(f.ld32(st::kSlotStateEntries + 4 * r[12]), kEntered);
entered:
    f.st8(r[14] + st::kPreviousSlotState + r[13], f.ld8(r[14] + st::kSlotState + r[13]));
    f.st8(r[14] + st::kSlotState + r[13], r[12]);
    f.st8(r[14] + st::kPendingSlotState + r[13], st::kNone);
    f.st8(r[14] + st::kSlotChangeCount + r[13], f.ld8(r[14] + st::kSlotChangeCount + r[13]) + 1);
next:
    r[13] += 1;
    f.loop_head(kSlot);
    goto slot;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Report ready: once per step, the side's index advances and bit 7 is set (two stores).
TAVUN_FUNCTION(fn_8c0aab68) {
    Fn f(ctx, mem, resume_pc, 0x8c0aab68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aab68: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = st::kSideStepBytes + (f.ld8(f.ld32(r[4] + task::kData) + st::kTeamSide) & 0xff);
    r[0] = f.ld8(r[1]) & 0xff;
    if ((r[0] & st::kReported) != 0) return f.rts();
    f.st8(r[1], r[0] + 1);
    f.st8(r[1], f.ld8(r[1]) | st::kReported);
    return f.rts();
}

// Barrier: when both sides reported, each side's task takes the routine of its own step index
// (stored straight into the routine word) and its change counts are cleared. A side whose
// context_58 is 0 gets the stores at address 8 and up, as the guest does.
TAVUN_FUNCTION(fn_8c0aabe0) {
    constexpr u32 kSide = 0x8c0aabf4;
    Fn f(ctx, mem, resume_pc, 0x8c0aabe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aabe0: goto entry;
    case kSide: goto side;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xff & f.ld8(st::kSideStepBytes) & f.ld8(st::kSideStepBytes + 1);
    if ((r[0] & st::kReported) == 0) return f.rts();
    r[1] = 0;
side:
    r[2] = f.ld32(player::record(r[1]) + player::kContext58);
    r[3] = st::kSideStepBytes + r[1];
    f.st8(r[3], f.ld8(r[3]) & 0x7f);
    f.st32(r[2] + task::kCallback, f.ld32(st::kSideStepTable + 4 * (f.ld8(r[3]) & 0xff)));
    r[2] = f.ld32(r[2] + task::kData);
    f.st8(r[2] + st::kSlotChangeCount, 0);
    f.st8(r[2] + st::kSlotChangeCount + 1, 0);
    f.st8(r[2] + st::kSlotChangeCount + 2, 0);
    r[1] += 1;
    if (r[1] < 2) {
        f.loop_head(kSide);
        goto side;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0aa854, fn_8c0aa854, 0x8c0aa934),
    TAVUN_ROW(0x8c0aa934, fn_8c0aa934, 0x8c0aaa50),
    TAVUN_ROW(0x8c0aaa50, fn_8c0aaa50, 0x8c0aab68),
    TAVUN_ROW(0x8c0aab68, fn_8c0aab68, 0x8c0aabe0),
    TAVUN_ROW(0x8c0aabe0, fn_8c0aabe0, 0x8c0aac9c),
};

}  // namespace orvex::gen
