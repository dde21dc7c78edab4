// Step check routines of the computer opponent's script. Each keeps the actor in r14 (saved);
// the services of the script machinery that are not translated yet are called by address.
#include "gen/tavun_part_13/cpu_step_checks.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_block.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_13/cpu_actor_conditions.h"
#include "gen/tavun_part_13/cpu_conditions.h"
#include "gen/tavun_part_13/cpu_fighter_state.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/tavun_part_13/cpu_script_bytes.h"
#include "gen/tavun_part_13/cpu_script_scan.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kClassOf = 0x8c0e604c;        // r4 byte, r5 class: r0 = 1 when the byte is in it
constexpr u32 kNextKind = 0x8c0e72ce;       // r4 actor: kind of the next byte's class-8 step
constexpr u32 kRunAction = 0x8c0e71b0;      // r4 actor: one action run
constexpr u32 kChangeInExists = 0x8c0e6134; // r4 actor: r0 non-zero when a member can change in
constexpr u32 kSituation = 0x8c0e55ca;      // r4 actor: situation index 0-7
constexpr u32 kMoveMode = 0x8c0e5a30;       // r4 actor: 0, 1 or 2
constexpr u32 kClass2Mode = 0x8c0e5a74;     // r4 byte: 0, 1 or 2
constexpr u32 kCondition = 0x8c0e6d26;      // r4 condition, r5 actor
constexpr u32 kFlagTest = 0x8c0e6444;       // r4 test, r5 actor
constexpr u32 kMoveClass = 6;
constexpr u32 kEdgeMargin = 45;
constexpr u32 kNoDistance = 4;  // the parameter of a move that only stops at an edge

constexpr u32 kHeightBits = 0x2 | 0x2000;  // bits 1 and 13 of state_flags_490

void pop_frame(Fn& f) {
    f.c.pr = f.pop();
    f.r[14] = f.pop();
}
}  // namespace

// Wait: with the countdown run out, a class-6 byte next or current hands over at once; on the
// ground (bits 1 and 13 of state_flags_490 clear) the step ends; else actions run until more
// than 100 have run.
TAVUN_FUNCTION(fn_8c0e8962) {
    constexpr u32 kNextTested = 0x8c0e8990, kCurrentTested = 0x8c0e89a0, kKindRead = 0x8c0e8a00,
                  kActionRan = 0x8c0e8a40, kMemberTested = 0x8c0e8a60, kChangeInRan = 0x8c0e8a70;
    Fn f(ctx, mem, resume_pc, 0x8c0e8962);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8962: goto entry;
    case kNextTested: goto next_tested;
    case kCurrentTested: goto current_tested;
    case kKindRead: goto kind_read;
    case kActionRan: goto count;
    case kMemberTested: goto member_tested;
    case kChangeInRan: goto count;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6];
    if (f.ld16(r[14] + cpu::kCountdown) != 0) {
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld8(f.ld32(r[14] + cpu::kScript) + 1) & 0xff;
    r[5] = kMoveClass;
    f.call(kClassOf, fn_8c0e604c, kNextTested);
next_tested:
    if (r[0] != 0) goto move_next;
    r[4] = f.ld8(f.ld32(r[14] + cpu::kScript)) & 0xff;
    r[5] = kMoveClass;
    f.call(kClassOf, fn_8c0e604c, kCurrentTested);
current_tested:
    if (r[0] != 0) goto move_next;
    if ((f.ld32(r[14] + actor::kStateFlags490) & kHeightBits) == 0) {
        f.st16(r[14] + cpu::kWord248, 0);
        f.st16(r[14] + cpu::kWord24a, 0);
        r[1] = f.ld32(r[14] + cpu::kFlags);
        if ((r[1] & cpu::kFlagActionRun) != 0 && (r[1] & cpu::kFlagKept) == 0) {
            f.st32(r[14] + cpu::kWord214, 0);
            f.st32(r[14] + cpu::kWord220, 1);
        } else {
            f.st32(r[14] + cpu::kWord214, 1);
        }
        r[0] = 2;
        goto done;
    }
    r[4] = r[14];
    f.call(kNextKind, fn_8c0e72ce, kKindRead);
kind_read:
    if (r[0] == 1) {
        r[0] = 0;
        goto done;
    }
    r[1] = f.ld32(r[14] + cpu::kFlags);
    if ((r[1] & (cpu::kFlagActionRun | cpu::kFlagActionStarted)) ==
        (cpu::kFlagActionRun | cpu::kFlagActionStarted)) {
        f.st32(r[14] + cpu::kWord214, 0);
        f.st32(r[14] + cpu::kWord220, 1);
        f.st16(r[14] + cpu::kClockSaved, f.ld16(r[14] + cpu::kClock));
        f.st16(r[14] + cpu::kClock, 0);
        r[0] = 2;
        goto done;
    }
    if (f.ld8(r[14] + actor::kClassMask282) != 0 || (f.ld8(r[14] + actor::kFlags281) & 0x10) != 0) {
        r[4] = r[14];
        f.call(kRunAction, fn_8c0e71b0, kActionRan);
        goto count;
    }
    if ((f.ld32(r[14] + actor::kActionFlags494) & 0x8020000) != 0x8020000) goto count;
    r[4] = r[14];
    f.call(kChangeInExists, fn_8c0e6134, kMemberTested);
member_tested:
    if (r[0] == 0) goto count;
    f.st32(r[14] + cpu::kFlags23c, f.ld32(r[14] + cpu::kFlags23c) | cpu::kFlagChangeIn);
    r[4] = r[14];
    f.call(kRunAction, fn_8c0e71b0, kChangeInRan);
count:
    if ((f.ld16(r[14] + cpu::kActionCount) & 0xffff) > 100) {
        f.st32(r[14] + cpu::kWord214, 1);
        r[0] = 1;
    } else {
        r[0] = 0;
    }
    goto done;
move_next:
    f.st16(r[14] + cpu::kCountdown, 0);
    f.st32(r[14] + cpu::kWord214, 0);
    f.st32(r[14] + cpu::kFlags, 0);
    r[0] = 2;
done:
    pop_frame(f);
    return f.rts();
}

// Class 6: r14 actor, r13 parameter, r12 opponent, r11 situation then threshold, r10 distance.
TAVUN_FUNCTION(fn_8c0e8b8c) {
    constexpr u32 kOpponentFound = 0x8c0e8bb0, kSituationRead = 0x8c0e8bd0,
                  kTableFound = 0x8c0e8bf0, kModeRead = 0x8c0e8c20, kClass2Read = 0x8c0e8c40;
    Fn f(ctx, mem, resume_pc, 0x8c0e8b8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8b8c: goto entry;
    case kOpponentFound: goto opponent_found;
    case kSituationRead: goto situation_read;
    case kTableFound: goto table_found;
    case kModeRead: goto mode_read;
    case kClass2Read: goto mode_known;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[13] = r[5];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    r[12] = r[0];
    if (r[12] == 0) goto not_finished;
    if ((f.ld32(r[14] + cpu::kFlags) & cpu::kFlagsEndMove) != 0) goto finished;
    r[4] = r[14];
    f.call(kSituation, fn_8c0e55ca, kSituationRead);
situation_read:
    r[11] = r[0];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = f.ld16(r[14] + actor::kCharId) & 0xffff;
    r[6] = f.ld8(r[14] + actor::kScriptByteF7) & 0xff;
    r[7] = 0;
    f.call(0x8c0bcd48, fn_8c0bcd48, kTableFound);
table_found:
    if (r[0] == 0) goto not_finished;
    r[0] += cpu::kRangeRowSize * (f.ld16(r[12] + actor::kCharId) & 0xffff) + cpu::kRangeItemSize * r[11];
    r[11] = r[13] == kNoDistance ? 0 : 2 * (f.ld8(r[0] + r[13]) & 0xff);
    r[10] = f.ld16(r[12] + actor::kX) - f.ld16(r[14] + actor::kX);
    if (s32(r[10]) < 0) r[10] = 0 - r[10];
    r[4] = r[14];
    f.call(kMoveMode, fn_8c0e5a30, kModeRead);
mode_read:
    if (r[0] == 2) {
        r[1] = f.ld32(r[14] + actor::kVelocityX);
        if (s32(r[1]) > 0) r[0] = 0;
        else if (s32(r[1]) < 0) r[0] = 1;
        else {
            r[4] = f.ld8(f.ld32(r[14] + cpu::kScript) - 1) & 0xff;
            f.call(kClass2Mode, fn_8c0e5a74, kClass2Read);
        }
    }
mode_known:
    if (r[0] == 2) goto finished;
    if (r[13] != kNoDistance) {
        if (r[0] == 0) {
            if (s32(r[10]) <= s32(r[11])) goto finished;
            goto not_finished;
        }
        if (s32(r[10]) >= s32(r[11])) goto finished;
    }
    r[1] = f.ld16(r[14] + actor::kX);
    if ((f.ld8(r[14] + actor::kFacing) & 0x2) != 0) {
        r[2] = f.ld16(game_state::kViewXMin) + kEdgeMargin;
        if (r[0] == 0 ? s32(r[1]) >= s32(r[2]) : s32(r[1]) <= s32(r[2])) goto finished;
    } else {
        r[2] = f.ld16(game_state::kViewXMax) - kEdgeMargin;
        if (r[0] == 0 ? s32(r[1]) <= s32(r[2]) : s32(r[1]) >= s32(r[2])) goto finished;
    }
not_finished:
    r[0] = 0;
    goto done;
finished:
    f.st32(r[14] + cpu::kWord214, 1);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e8e60) {
    constexpr u32 kConditionRead = 0x8c0e8e90;
    Fn f(ctx, mem, resume_pc, 0x8c0e8e60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8e60: goto entry;
    case kConditionRead: goto condition_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6];
    if ((f.ld32(r[14] + actor::kStateFlags490) & kHeightBits) == 0) {
        r[0] = 2;
        goto done;
    }
    if (f.ld32(r[14] + cpu::kWord220) != 0) goto answer;
    r[4] = r[5];
    r[5] = r[14];
    f.call(kCondition, fn_8c0e6d26, kConditionRead);
condition_read:
    f.st32(r[14] + cpu::kWord214, 1);
answer:
    r[0] = (f.ld32(r[14] + cpu::kFlags) & cpu::kFlagCondition) != 0 ? 2 : 0;
done:
    pop_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e8ee0) {
    constexpr u32 kTested = 0x8c0e8ef4;
    Fn f(ctx, mem, resume_pc, 0x8c0e8ee0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8ee0: goto entry;
    case kTested: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[4] = r[5];
    r[5] = r[14];
    f.call(kFlagTest, fn_8c0e6444, kTested);
tested:
    if (f.ld32(r[14] + cpu::kWord220) == 0) f.st32(r[14] + cpu::kWord214, 1);
    if (f.ld16(r[14] + cpu::kFlags234) != 0) f.st32(r[14] + cpu::kScript, 0);
    r[0] = 2;
    pop_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e8f38) {
    constexpr u32 kConditionRan = 0x8c0e8f5c;
    Fn f(ctx, mem, resume_pc, 0x8c0e8f38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8f38: goto entry;
    case kConditionRan: goto condition_ran;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6];
    if (f.ld32(r[14] + cpu::kWord220) != 0) goto stop_test;
    r[0] = f.ld32(cpu::kConditionRoutines + 4 * r[4]);
    r[4] = r[5];
    r[5] = r[14];
    f.call_reg(r[0], kConditionRan);
condition_ran:
    f.st32(r[14] + cpu::kWord214, 1);
stop_test:
    if (f.ld16(r[14] + cpu::kFlags234) != 0) f.st32(r[14] + cpu::kScript, 0);
    r[0] = 2;
    pop_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e8f94) {
    Fn f(ctx, mem, resume_pc, 0x8c0e8f94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8f94: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[5] == 0 ? 2 : 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e8962, fn_8c0e8962, 0x8c0e8b8c),
    TAVUN_ROW(0x8c0e8b8c, fn_8c0e8b8c, 0x8c0e8e60),
    TAVUN_ROW(0x8c0e8e60, fn_8c0e8e60, 0x8c0e8ee0),
    TAVUN_ROW(0x8c0e8ee0, fn_8c0e8ee0, 0x8c0e8f38),
    TAVUN_ROW(0x8c0e8f38, fn_8c0e8f38, 0x8c0e8f94),
    TAVUN_ROW(0x8c0e8f94, fn_8c0e8f94, 0x8c0e8fb8),
};

}  // namespace orvex::gen
