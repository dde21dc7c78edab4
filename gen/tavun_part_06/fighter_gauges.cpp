// The fighter gauge step. Every member resolves the fighter's records the same way (r1 = side,
// r2 = team slot, r3 = the side's PlayerRecord, r5 = the member's TeamSlot, r6 = the gauge
// block), works on signed 16-bit gauges and leaves r4 = the ActorRecord. A fight frozen by
// fight_flags & 0x10100 changes no gauge; a knocked-out fighter keeps its gauges.
#include "gen/tavun_part_06/fighter_gauges.h"

#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/damage.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_gauges;

namespace {

constexpr u32 kLargerOf = 0x8c0a557c;  // r0 = the larger of r4 and r5 as s16

void resolve(Fn& f) {
    u32* r = f.r;
    r[0] = f.ld32(r[4] + actor::kDescriptor);
    r[1] = (r[0] >> 2) & 3;
    r[2] = (r[0] >> 4) & 3;
    r[3] = game_state::player_record(r[1]);
    r[5] = r[3] + game_state::kTeamSlots + game_state::kTeamSlotSize * r[2];
    r[6] = r[4] + kGaugeBase;
}

bool knocked_out(Fn& f) { return (f.ld8(f.r[4] + kGaugeState) & kKnockedOut) != 0; }
bool frozen(Fn& f) { return (f.ld32(kFightFlags) & kFrozen) != 0; }
bool playing(Fn& f) { return f.r[2] == (f.ld8(f.r[3] + game_state::kPoint) & 0xff); }

// The shared countdown: the timer drops by one; below zero it is reloaded from the period and
// the member takes its step (true).
bool timer_ran_out(Fn& f, u32 timer, u32 period) {
    u32* r = f.r;
    r[7] = f.ld16(r[4] + timer) - 1;
    f.st16(r[4] + timer, r[7]);
    if (s32(r[7]) >= 0) return false;
    f.st16(r[4] + timer, f.ld16(r[4] + period));
    return true;
}

// Health limit r0 against health r7: at least the health, at most 112, -1 below zero.
void clamp_limit(u32* r) {
    if (s32(r[7]) >= s32(r[0])) r[0] = r[7];
    if (s32(r[0]) > kFull) r[0] = kFull;
    if (s32(r[0]) < 0) r[0] = u32(-1);
}

}  // namespace

// Pushes pr and r4; r4 is reloaded from its slot before each member.
TAVUN_FUNCTION(fn_8c076f10) {
    struct Member {
        u32 address;
        GuestFn entry;
    };
    static constexpr Member kMembers[] = {
        {0x8c0770f8, fn_8c0770f8}, {0x8c076f60, fn_8c076f60}, {0x8c077108, fn_8c077108},
        {0x8c07731a, fn_8c07731a}, {0x8c07720e, fn_8c07720e}, {0x8c0774c8, fn_8c0774c8},
        {0x8c0775c8, fn_8c0775c8}, {0x8c07768c, fn_8c07768c}, {0x8c07775a, fn_8c07775a},
        {0x8c07782e, fn_8c07782e}, {0x8c077838, fn_8c077838},
    };
    constexpr u32 kCount = std::size(kMembers);
    constexpr u32 kFirstReturn = 0x8c076f20;
    Fn f(ctx, mem, resume_pc, 0x8c076f10);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c076f10: goto entry;
    default: {
        const int at = step_at(f.at(), kFirstReturn, kCount);
        if (at < 0) return f.miss();
        step = u32(at) + 1;
        goto members;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
members:
    for (; step < kCount; ++step) {
        r[4] = f.ld32(r[15]);
        f.call(kMembers[step].address, kMembers[step].entry, kFirstReturn + 4 * step);
    }
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: pr pushed, then 12 bytes: +8 the ActorRecord, +4 side, +0 slot. r7 = the new health.
TAVUN_FUNCTION(fn_8c076f60) {
    Fn f(ctx, mem, resume_pc, 0x8c076f60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c076f60: goto entry;
    case 0x8c077060: goto have_opposite;
    case 0x8c077070: goto opposite_counted;
    case 0x8c077080: goto own_counted;
    case 0x8c077090: goto hit_max_raised;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    if (knocked_out(f)) goto done;
    resolve(f);
    f.st32(r[15] + 4, r[1]);
    f.st32(r[15], r[2]);
    r[0] = f.ld16(r[4] + kHealthAccumulator);
    f.st16(r[4] + kHealthAccumulator, 0);
    if (frozen(f) || r[0] == 0) goto done;
    r[7] = f.ld16(r[5] + kHealth) + r[0];
    if (s32(r[0]) > 0) {
        r[2] = f.ld16(r[5] + kHealthLimit);
        if (s32(r[7]) >= s32(r[2])) r[7] = r[2];
    }
    if (s32(r[7]) > kFull) r[7] = kFull;
    if (s32(r[7]) >= 0) {
        f.st16(r[5] + kHealth, r[7]);
        goto done;
    }
    if ((f.ld8(r[4] + kNoKnockOut) & 0xff) != 0) {
        f.st16(r[5] + kHealth, 0);
        goto done;
    }
    f.st16(r[5] + kHealth, u32(-1));
    f.st8(r[4] + kGaugeState, f.ld8(r[4] + kGaugeState) | kKnockedOut);
    f.st16(r[4] + kAccumulator4da, f.ld16(r[4] + kAccumulator4da) + kFull);
    if ((f.ld8(game_state::kJoinBits) & 3) == 3) goto counted;
    r[4] = r[1];
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c077060);
have_opposite:
    r[4] = r[0] & 0xff;
    f.call(0x8c0958a0, fn_8c0958a0, 0x8c077070);
opposite_counted:
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15]);
    f.call(0x8c0958d4, fn_8c0958d4, 0x8c077080);
own_counted:
counted:
    r[1] = f.ld32(r[15] + 8);
    f.st16(r[1] + kHitBudget, f.ld16(r[1] + kHitBudget) - 32);
    r[4] = f.ld16(r[1] + kHitMax);
    r[5] = 4;
    f.call(kLargerOf, fn_8c0a557c, 0x8c077090);
hit_max_raised:
    r[1] = f.ld32(r[15] + 8);
    f.st16(r[1] + kHitMax, r[0]);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Empty member.
TAVUN_FUNCTION(fn_8c0770f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0770f8);
    switch (f.at()) {
    case 0x8c0770f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// Standby members only: health += amount up to the health limit each time the timer runs out;
// a member at its limit sets PlayerRecord.timer_34 to 600 instead.
TAVUN_FUNCTION(fn_8c077108) {
    Fn f(ctx, mem, resume_pc, 0x8c077108);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077108: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    if (frozen(f) || knocked_out(f) || playing(f)) return f.rts();
    if (f.ld32(r[4] + actor::kActionFlags49c) & kNoStandbyRegen49c) return f.rts();
    r[7] = f.ld16(r[5] + kHealth);
    r[0] = f.ld16(r[5] + kHealthLimit);
    if (r[7] == r[0]) {
        f.st16(r[3] + kStandbyTimer, kStandbyTimerValue);
        return f.rts();
    }
    if (!timer_ran_out(f, kHealthRegenTimer, kHealthRegenPeriod)) return f.rts();
    r[7] = f.ld16(r[5] + kHealth) + f.ld16(r[4] + kHealthRegenAmount);
    r[0] = f.ld16(r[5] + kHealthLimit);
    if (s32(r[0]) < s32(r[7])) r[7] = r[0];
    f.st16(r[5] + kHealth, r[7]);
    return f.rts();
}

// The limit accumulator is drained on every call; r0 = the new limit, r7 = the health.
TAVUN_FUNCTION(fn_8c07720e) {
    Fn f(ctx, mem, resume_pc, 0x8c07720e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07720e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    r[0] = f.ld16(r[4] + kLimitAccumulator);
    f.st16(r[4] + kLimitAccumulator, 0);
    r[7] = f.ld16(r[5] + kHealth);
    if (s32(r[7]) < 0) {
        f.st16(r[5] + kHealthLimit, u32(-1));
        return f.rts();
    }
    if (knocked_out(f) || frozen(f)) {
        f.st16(r[5] + kHealthLimit, r[7]);
        return f.rts();
    }
    if (!playing(f) || r[0] == 0) return f.rts();
    r[0] += f.ld16(r[5] + kHealthLimit);
    clamp_limit(r);
    f.st16(r[5] + kHealthLimit, r[0]);
    return f.rts();
}

// Every member alike: limit += amount each time the timer runs out, then the limit clamps.
TAVUN_FUNCTION(fn_8c07731a) {
    Fn f(ctx, mem, resume_pc, 0x8c07731a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07731a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    if (knocked_out(f) || frozen(f)) return f.rts();
    if (!timer_ran_out(f, kLimitDriftTimer, kLimitDriftPeriod)) return f.rts();
    r[0] = f.ld16(r[5] + kHealthLimit) + f.ld16(r[4] + kLimitDriftAmount);
    r[7] = f.ld16(r[5] + kHealth);
    clamp_limit(r);
    f.st16(r[5] + kHealthLimit, r[0]);
    return f.rts();
}

// Leaf with a 28-byte frame: +24 the ActorRecord, +16 side, +12 slot, +8 the PlayerRecord, +4
// the TeamSlot, +0 the gauge block. Keeps flags_49c bit 0x200 set while the stun has run out
// and while the stun block timer counts. r0 = the gauge state byte, the timer, or 0x49c.
TAVUN_FUNCTION(fn_8c0773f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0773f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0773f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 28;
    f.st32(r[15] + 24, r[4]);
    resolve(f);
    f.st32(r[15] + 16, r[1]);
    f.st32(r[15] + 12, r[2]);
    f.st32(r[15] + 8, r[3]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[6]);
    r[0] = f.ld8(r[4] + kGaugeState) & 0xff;
    if ((r[0] & kKnockedOut) || frozen(f)) goto out;
    f.st32(r[4] + actor::kActionFlags49c, f.ld32(r[4] + actor::kActionFlags49c) | kStunBlocked49c);
    r[1] = f.ld32(r[15]);
    r[0] = f.ld16(r[1] + (kStunBlockTimer - kGaugeBase));
    if (r[0] != 0) f.st16(r[1] + (kStunBlockTimer - kGaugeBase), r[0] - 1);
    r[0] = f.ld8(r[4] + kGaugeState) & 0xff;
    if (r[0] >= 64) goto out;
    r[0] = f.ld16(r[1] + (kStunBlockTimer - kGaugeBase));
    if (r[0] != 0) goto out;
    f.st32(r[4] + actor::kActionFlags49c, f.ld32(r[4] + actor::kActionFlags49c) & ~kStunBlocked49c);
    r[0] = actor::kActionFlags49c;
out:
    r[15] += 28;
    return f.rts();
}

// Stun below zero stops at 0 and marks the stun as run out, on the fighter and its side.
TAVUN_FUNCTION(fn_8c0774c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0774c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0774c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    r[0] = f.ld16(r[4] + kStunAccumulator);
    f.st16(r[4] + kStunAccumulator, 0);
    if (knocked_out(f) || frozen(f) || r[0] == 0) return f.rts();
    if (f.ld32(r[4] + actor::kActionFlags49c) & kStunBlocked49c) return f.rts();
    r[7] = f.ld16(r[5] + kStun) + r[0];
    if (s32(r[7]) >= 0) {
        f.st16(r[5] + kStun, r[7]);
        return f.rts();
    }
    f.st16(r[5] + kStun, 0);
    f.st8(r[4] + kGaugeState, f.ld8(r[4] + kGaugeState) | kStunRanOut);
    f.st32(r[3] + player::kFlags0c, f.ld32(r[3] + player::kFlags0c) | kStunRanOutFlag0c);
    return f.rts();
}

// Stun regeneration; it runs while the fighter is stunned too.
TAVUN_FUNCTION(fn_8c0775c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0775c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0775c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    if (knocked_out(f) || frozen(f)) return f.rts();
    if (s32(f.ld16(r[5] + kStun)) > kFull - 1) return f.rts();
    if (!timer_ran_out(f, kStunRegenTimer, kStunRegenPeriod)) return f.rts();
    r[7] = f.ld16(r[5] + kStun) + f.ld16(r[4] + kStunRegenAmount);
    if (s32(r[7]) > kFull) r[7] = kFull;
    f.st16(r[5] + kStun, r[7]);
    return f.rts();
}

// Guard below zero stops at 0 and marks the guard as broken.
TAVUN_FUNCTION(fn_8c07768c) {
    Fn f(ctx, mem, resume_pc, 0x8c07768c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07768c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    r[0] = f.ld16(r[4] + kGuardAccumulator);
    f.st16(r[4] + kGuardAccumulator, 0);
    if (r[0] == 0 || frozen(f)) return f.rts();
    if (f.ld32(r[4] + actor::kActionFlags494) & kGuardImmune494) return f.rts();
    if (f.ld8(r[4] + kGaugeState) & (kKnockedOut | kGuardRanOut)) return f.rts();
    r[7] = f.ld16(r[5] + kGuard) + r[0];
    if (s32(r[7]) >= 0) {
        f.st16(r[5] + kGuard, r[7]);
        return f.rts();
    }
    f.st16(r[5] + kGuard, 0);
    f.st8(r[4] + kGaugeState, f.ld8(r[4] + kGaugeState) | kGuardRanOut);
    return f.rts();
}

// Guard regeneration; it runs while the guard is broken too.
TAVUN_FUNCTION(fn_8c07775a) {
    Fn f(ctx, mem, resume_pc, 0x8c07775a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07775a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    if (knocked_out(f) || frozen(f)) return f.rts();
    if (s32(f.ld16(r[5] + kGuard)) > kFull - 1) return f.rts();
    if (!timer_ran_out(f, kGuardRegenTimer, kGuardRegenPeriod)) return f.rts();
    r[7] = f.ld16(r[5] + kGuard) + f.ld16(r[4] + kGuardRegenAmount);
    if (s32(r[7]) > kFull) r[7] = kFull;
    f.st16(r[5] + kGuard, r[7]);
    return f.rts();
}

// Empty member.
TAVUN_FUNCTION(fn_8c07782e) {
    Fn f(ctx, mem, resume_pc, 0x8c07782e);
    switch (f.at()) {
    case 0x8c07782e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// The fighter now playing refills its side's tag gauge (u32, full at 224); from 112 on the
// amount is halved toward zero. r0 = the amount.
TAVUN_FUNCTION(fn_8c077838) {
    Fn f(ctx, mem, resume_pc, 0x8c077838);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077838: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    resolve(f);
    if (knocked_out(f)) return f.rts();
    r[0] = f.ld32(kFightFlags);
    if (!(r[0] & kTagRefill) || (r[0] & kFrozen) || !playing(f)) return f.rts();
    r[7] = f.ld32(r[3] + kTagGauge);
    if (s32(r[7]) >= kTagFull) return f.rts();
    r[0] = f.ld16(r[4] + kTagFillAmount);
    if (s32(r[7]) >= kFull) r[0] = u32(s32(r[0]) / 2);
    if (!timer_ran_out(f, kTagFillTimer, kTagFillPeriod)) return f.rts();
    r[7] = f.ld32(r[3] + kTagGauge) + r[0];
    if (s32(r[7]) > kTagFull) r[7] = kTagFull;
    f.st32(r[3] + kTagGauge, r[7]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c076f10, fn_8c076f10, 0x8c076f60),
    TAVUN_ROW(0x8c076f60, fn_8c076f60, 0x8c0770f8),
    TAVUN_ROW(0x8c0770f8, fn_8c0770f8, 0x8c077108),
    TAVUN_ROW(0x8c077108, fn_8c077108, 0x8c07720e),
    TAVUN_ROW(0x8c07720e, fn_8c07720e, 0x8c07731a),
    TAVUN_ROW(0x8c07731a, fn_8c07731a, 0x8c0773f8),
    TAVUN_ROW(0x8c0773f8, fn_8c0773f8, 0x8c0774c8),
    TAVUN_ROW(0x8c0774c8, fn_8c0774c8, 0x8c0775c8),
    TAVUN_ROW(0x8c0775c8, fn_8c0775c8, 0x8c07768c),
    TAVUN_ROW(0x8c07768c, fn_8c07768c, 0x8c07775a),
    TAVUN_ROW(0x8c07775a, fn_8c07775a, 0x8c07782e),
    TAVUN_ROW(0x8c07782e, fn_8c07782e, 0x8c077838),
    TAVUN_ROW(0x8c077838, fn_8c077838, 0x8c07794c),
};

}  // namespace orvex::gen
