// The reaction check and the threat check of a computer-controlled fighter, with the threat
// check's object test and threat reaction. Flags are read again from the record after every
// call, since the predicates change them.
#include "gen/tavun_part_13/cpu_checks.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "gen/tavun_part_13/cpu_other_actor.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/tavun_part_13/cpu_predicates.h"
#include "gen/tavun_part_13/cpu_reaction_decision.h"
#include "gen/tavun_part_13/cpu_reaction_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kPartnerCall = 0x8c0e4920;     // r4 fighter
constexpr u32 kSideThreatens = 0x8c0b8096;   // r4 fighter, r5 side
constexpr u32 kThreatDefence = 0x8c0e4d58;   // r4 fighter
constexpr u32 kVariantAnswer = 0x8c0e4896;   // r4 fighter
constexpr u32 kDecideAgain = 0x8c0e4a08;     // r4 fighter
constexpr u32 kTimerReload = 0x8c0e5e02;     // r0 calls to wait
constexpr u32 kChooseAnswer = 0x8c0e42d4;    // r4 fighter, r5 object
constexpr u32 kAnswerObject = 0x8c0e4a8c;    // r4 fighter, r5 object
constexpr u32 kParentContexts = 6;
constexpr u32 kPartnerSlots = 8;

constexpr bool in_range(u32 c, u32 lo, u32 hi) { return c >= lo && c <= hi; }
// Categories of the opponent's own actions that make the predicates refuse.
constexpr bool opponent_refuses(u32 c) {
    return in_range(c, 120, 127) || in_range(c, 140, 150) || in_range(c, 176, 181) ||
           in_range(c, 216, 221);
}
// Categories of the opponent's objects that make them refuse.
constexpr bool object_refuses(u32 c) {
    return in_range(c, 120, 127) || in_range(c, 140, 152) || c == 191 || in_range(c, 216, 221);
}

void set_bits(Fn& f, u32 actor, u32 bits) {
    f.st32(actor + kFlags23c, f.ld32(actor + kFlags23c) | bits);
}
void clear_bits(Fn& f, u32 actor, u32 bits) {
    f.st32(actor + kFlags23c, f.ld32(actor + kFlags23c) & ~bits);
}
bool has(Fn& f, u32 address, u32 bits) { return (f.ld32(address) & bits) != 0; }

}  // namespace

// Pushes r14 (the fighter) and pr. The first case that applies decides: the opponent's flags_498
// bit 14, the fighter's bit 13 (each answered once per rise, the program dropped while it holds),
// flags_494 bit 7 every frame, and with kReactionSwitch on the team pick of flags_494 bits 0/10.
TAVUN_FUNCTION(fn_8c0e2b00) {
    Fn f(ctx, mem, resume_pc, 0x8c0e2b00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e2b00: goto entry;
    case 0x8c0e2b12: goto opponent;
    case 0x8c0e2b4c: goto dropped;
    case 0x8c0e2b9c: goto dropped;
    case 0x8c0e2bca: goto taken;
    case 0x8c0e2c1a: goto picked;
    case 0x8c0e2c36: goto taken;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e2b12);
opponent:
    if (r[0] == 0) goto taken;
    if (has(f, r[0] + actor::kActionFlags498, 0x4000)) {
        if (!has(f, r[14] + kFlags23c, kOpponentLatch) && has(f, r[14] + actor::kActionFlags494, 1)) {
            set_bits(f, r[14], kOpponentLatch);
            r[4] = r[14];
            f.call(0x8c0e4048, fn_8c0e4048, 0x8c0e2b4c);
        }
        goto dropped;
    }
    clear_bits(f, r[14], kOpponentLatch);
    if (has(f, r[14] + actor::kActionFlags498, 0x2000)) {
        if (!has(f, r[14] + kFlags23c, kOwnLatch) && s32(f.ld32(r[14] + actor::kVelocityY)) < 0) {
            set_bits(f, r[14], kOwnLatch);
            r[4] = r[14];
            f.call(0x8c0e40a8, fn_8c0e40a8, 0x8c0e2b9c);
        }
        goto dropped;
    }
    clear_bits(f, r[14], kOwnLatch);
    if (has(f, r[14] + actor::kActionFlags494, 0x80)) {
        r[4] = r[14];
        f.call(0x8c0e3fd0, fn_8c0e3fd0, 0x8c0e2bca);
        goto taken;
    }
    if (f.ld32(kReactionSwitch) == 0) goto go_on;
    if (!has(f, r[14] + actor::kActionFlags494, 0x401)) {
        clear_bits(f, r[14], kSwitchLatch | kSwitchPending);
        goto go_on;
    }
    if (has(f, r[14] + kFlags23c, kSwitchLatch)) goto picked;
    set_bits(f, r[14], kSwitchLatch);
    r[4] = r[14];
    f.call(0x8c0e41e0, fn_8c0e41e0, 0x8c0e2c1a);
picked:
    if (!has(f, r[14] + kFlags23c, kSwitchPending)) goto go_on;
    r[4] = r[14];
    f.call(kPartnerCall, fn_8c0e4920, 0x8c0e2c36);
    goto taken;
dropped:
    f.st32(r[14] + kScript, 0);
taken:
    r[0] = 1;
    goto done;
go_on:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pushes r14 (the fighter), r13 (the opponent), r12 (the slot index) and pr, then a 4-byte frame
// whose word +0 is the found flag the object test sets.
TAVUN_FUNCTION(fn_8c0e2cc8) {
    Fn f(ctx, mem, resume_pc, 0x8c0e2cc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e2cc8: goto entry;
    case 0x8c0e2ce0: goto opponent;
    case 0x8c0e2cfa: goto parent_loop;
    case 0x8c0e2d1c: goto parent_tested;
    case 0x8c0e2d2a: goto partner_loop;
    case 0x8c0e2d4c: goto partner_tested;
    case 0x8c0e2da2: goto threat_tested;
    case 0x8c0e2dd6: goto answered;
    case 0x8c0e2df2: goto answered;
    case 0x8c0e2e02: goto taken;
    case 0x8c0e2e36: goto variant_tested;
    case 0x8c0e2e52: goto program_dropped;
    case 0x8c0e2e80: goto step9;
    case 0x8c0e2ebc: goto threat_answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e2ce0);
opponent:
    if (r[0] == 0) goto taken;
    r[13] = r[0];
    f.st32(r[15], 0);
    r[12] = 0;
parent_loop:
    r[4] = 1;
    r[5] = r[14];
    r[6] = f.ld32(player::record((f.ld32(r[13] + actor::kDescriptor) >> 2) & 3) +
                  player::kParentContext + 4 * r[12]);
    r[7] = r[15];
    f.call(0x8c0e3004, fn_8c0e3004, 0x8c0e2d1c);
parent_tested:
    if (r[0] == 1) goto taken;
    r[12] += 1;
    if (r[12] < kParentContexts) {
        f.loop_head(0x8c0e2cfa);
        goto parent_loop;
    }
    r[12] = 0;
partner_loop:
    r[4] = 0;
    r[5] = r[14];
    r[6] = f.ld32(player::record((f.ld32(r[13] + actor::kDescriptor) >> 2) & 3) +
                  player::kPartnerSlot + 4 * r[12]);
    r[7] = r[15];
    f.call(0x8c0e3004, fn_8c0e3004, 0x8c0e2d4c);
partner_tested:
    if (r[0] == 1) goto taken;
    r[12] += 1;
    if (r[12] < kPartnerSlots) {
        f.loop_head(0x8c0e2d2a);
        goto partner_loop;
    }
    if (f.ld32(r[15]) == 0) clear_bits(f, r[14], kReactionStarted | kReactionUnderWay | kBit40);
    if (opponent_refuses(f.ld8(r[13] + actor::kActionCategory) & 0xff)) set_bits(f, r[14], kRefuse);
    else clear_bits(f, r[14], kRefuse);
    r[4] = r[14];
    r[5] = (f.ld32(r[13] + actor::kDescriptor) >> 2) & 3;
    f.call(kSideThreatens, fn_8c0b8096, 0x8c0e2da2);
threat_tested:
    if (r[0] == 0) {
        clear_bits(f, r[14], kThreatHeld | kThreatAnswer | kThreatLatch);
        goto step7;
    }
    if (has(f, r[14] + actor::kActionFlags494, 0x200)) goto step7;
    if (!has(f, r[14] + kFlags23c, kThreatLatch)) {
        set_bits(f, r[14], kThreatLatch);
        r[4] = r[14];
        f.call(0x8c0e3d84, fn_8c0e3d84, 0x8c0e2dd6);
        goto answered;
    }
    if (!has(f, r[13] + actor::kActionFlags498, 0x80)) goto step7;
    r[4] = r[14];
    f.call(0x8c0e3e00, fn_8c0e3e00, 0x8c0e2df2);
answered:
    if (r[0] == 0) goto step7;
    r[4] = r[14];
    f.call(kThreatDefence, fn_8c0e4d58, 0x8c0e2e02);
    goto taken;
step7:
    if (!has(f, r[14] + actor::kActionFlags494, 0x400)) {
        clear_bits(f, r[14], kGuardLatch | kGuardVariant);
        goto step8;
    }
    if (has(f, r[14] + kFlags23c, kGuardLatch)) goto variant_set;
    set_bits(f, r[14], kGuardLatch);
    r[4] = r[14];
    f.call(0x8c0e3e7a, fn_8c0e3e7a, 0x8c0e2e36);
variant_tested:
    if (r[0] != 0) set_bits(f, r[14], kGuardVariant);
variant_set:
    if (!has(f, r[14] + kFlags23c, kGuardVariant)) goto program_dropped;
    r[4] = r[14];
    f.call(kVariantAnswer, fn_8c0e4896, 0x8c0e2e52);
    goto program_dropped;
program_dropped:
    f.st32(r[14] + kScript, 0);
step8:
    if (!has(f, r[14] + kFlags23c, kThreatAnswer)) goto step9;
    r[4] = r[14];
    f.call(kDecideAgain, fn_8c0e4a08, 0x8c0e2e80);
step9:
    if (!has(f, r[14] + actor::kActionFlags494, 0x200)) {
        r[0] = 0;
        goto done;
    }
    set_bits(f, r[14], kThreatHeld);
    if (!has(f, r[13] + actor::kActionFlags498, 0x80)) goto taken;
    r[4] = r[14];
    f.call(0x8c0e3ef2, fn_8c0e3ef2, 0x8c0e2ebc);
threat_answered:
    if (r[0] != 0) f.st32(r[14] + kScript, 0);
taken:
    r[0] = 1;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// An object (the task's record) with bit 0 of state_flags_490 standing in front of the fighter
// (equal x counts) sets the found flag and kGuardLatch, then the threat reaction decides r0.
// Pushes pr only; the kind in r4 plays no part.
TAVUN_FUNCTION(fn_8c0e3004) {
    Fn f(ctx, mem, resume_pc, 0x8c0e3004);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e3004: goto entry;
    case 0x8c0e30b4: goto reacted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = 0;
    if (r[6] == 0) goto done;
    r[6] = f.ld32(r[6] + task::kData);
    if (r[6] == 0) goto done;
    if (!has(f, r[6] + actor::kStateFlags490, 1)) goto done;
    r[1] = f.ld16(r[5] + actor::kX);
    r[2] = f.ld16(r[6] + actor::kX);
    if (f.ld8(r[5] + actor::kFacing) & 2) {
        if (s32(r[2]) < s32(r[1])) goto done;
    } else if (s32(r[1]) < s32(r[2])) {
        goto done;
    }
    f.st32(r[7], 1);
    set_bits(f, r[5], kGuardLatch);
    r[4] = r[5];
    r[5] = r[6];
    f.call(0x8c0e30d0, fn_8c0e30d0, 0x8c0e30b4);
reacted:
    r[0] = r[0] != 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes r14 (the fighter), r13 (the object) and pr. Lowers the threat timer once per call,
// makes an attempt when the last one has waited out, and while an answer is under way runs the
// answer routine, whose result is r0.
TAVUN_FUNCTION(fn_8c0e30d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0e30d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e30d0: goto entry;
    case 0x8c0e3176: goto reloaded;
    case 0x8c0e318a: goto attempted;
    case 0x8c0e31c2: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.st16(r[14] + kReactionTimer, f.ld16(r[14] + kReactionTimer) - 1);
    if (object_refuses(f.ld8(r[13] + actor::kActionCategory) & 0xff)) set_bits(f, r[14], kRefuse);
    else clear_bits(f, r[14], kRefuse);
    f.st32(kOtherActor, r[13]);
    if (has(f, r[14] + kFlags23c, kReactionUnderWay)) goto attempted;
    if (s32(f.ld16(r[14] + kReactionTimer)) < 1) clear_bits(f, r[14], kReactionStarted);
    if (has(f, r[14] + kFlags23c, kReactionStarted)) goto attempted;
    set_bits(f, r[14], kReactionStarted);
    f.call(kTimerReload, fn_8c0e5e02, 0x8c0e3176);
reloaded:
    f.st16(r[14] + kReactionTimer, r[0]);
    r[4] = r[14];
    r[5] = r[13];
    f.call(kChooseAnswer, fn_8c0e42d4, 0x8c0e318a);
attempted:
    if (!has(f, r[14] + kFlags23c, kReactionUnderWay)) {
        r[0] = 0;
        goto done;
    }
    if (s32(f.ld16(r[14] + kReactionTimer)) < 1) clear_bits(f, r[14], kReactionUnderWay);
    r[4] = r[14];
    r[5] = r[13];
    f.call(kAnswerObject, fn_8c0e4a8c, 0x8c0e31c2);
answered:
    r[0] = r[0] != 0;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e2b00, fn_8c0e2b00, 0x8c0e2cc8),
    TAVUN_ROW(0x8c0e2cc8, fn_8c0e2cc8, 0x8c0e3004),
    TAVUN_ROW(0x8c0e3004, fn_8c0e3004, 0x8c0e30d0),
    TAVUN_ROW(0x8c0e30d0, fn_8c0e30d0, 0x8c0e322e),
};

}  // namespace orvex::gen
