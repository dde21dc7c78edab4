// Team gauges: the gauge step drains a fighter's six pending deltas into its side's power and
// second gauge, clamping after each one; the clamp ties the power gauge's ceiling to the team
// members still in the fight; the accumulator add scores points unless both players joined.
#include "gen/tavun_part_09/team_gauges.h"

#include "gen/records/actor.h"
#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;
}  // namespace

// r14 = actor, r13 = side, r12 = gauge i, r11 = entry j; r0-r7 are left as scratch.
TAVUN_FUNCTION(fn_8c0a5bf0) {
    constexpr u32 kGauge = 0x8c0a5c10;    // outer loop head
    constexpr u32 kEntry = 0x8c0a5c20;    // inner loop head
    constexpr u32 kClamped = 0x8c0a5c84;  // after the clamp call at 0x8c0a5c80
    Fn f(ctx, mem, resume_pc, 0x8c0a5bf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5bf0: goto entry;
    case kGauge: goto gauge;
    case kEntry: goto pending;
    case kClamped: goto clamped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = (f.ld32(r[14] + actor::kDescriptor) >> 2) & 3;
    r[12] = 0;
gauge:
    r[11] = 0;
pending:
    r[0] = u32(s32(s16(f.ld16(r[14] + fd::pending(r[12], r[11])))));
    // A power gain of an actor with the no-gain flag is dropped; anything else is added.
    if (r[12] != 0 || s32(r[0]) <= 0 || (f.ld32(r[14] + actor::kActionFlags49c) & fd::kNoPowerGain) == 0) {
        r[1] = fd::gauge(r[13], r[12]);
        f.st32(r[1], f.ld32(r[1]) + r[0]);
    }
    f.st16(r[14] + fd::pending(r[12], r[11]), 0);
    r[4] = r[12];
    r[5] = r[11];
    r[6] = r[13];
    f.call(0x8c0a5d6c, fn_8c0a5d6c, kClamped);
clamped:
    r[11] += 1;
    if (r[11] < 3) {
        f.loop_head(kEntry);
        goto pending;
    }
    r[12] += 1;
    if (r[12] < 2) {
        f.loop_head(kGauge);
        goto gauge;
    }
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Frame: r14, r13, pr pushed, then one word holding r5 (stored, never read). r14 = gauge,
// r13 = side byte; r0-r7 are left as scratch.
TAVUN_FUNCTION(fn_8c0a5d6c) {
    constexpr u32 kCounted = 0x8c0a5d84;  // after the member count call at 0x8c0a5d80
    Fn f(ctx, mem, resume_pc, 0x8c0a5d6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5d6c: goto entry;
    case kCounted: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[5]);
    r[14] = r[4];
    r[13] = r[6] & 0xff;
    r[4] = r[13];
    f.call(0x8c0a3bbe, fn_8c0a3bbe, kCounted);
counted:
    r[1] = u32(s32(s16(3 - r[0])));  // members lost
    if (s32(r[1]) <= 0) r[1] = 0;
    if (r[14] == 0) {
        r[2] = fd::gauge(r[13], 0);
        r[3] = f.ld32(r[2]);
        r[0] = r[1] * fd::kStock + fd::kPowerBase;
        if (s32(r[3]) >= s32(r[0])) {
            r[3] = r[0];
            f.st32(r[2], r[3]);
        }
        if (s32(r[3]) >= fd::kPowerMax) {
            r[3] = fd::kPowerMax;
            f.st32(r[2], r[3]);
        }
        if (s32(r[3]) <= 0) f.st32(r[2], 0);
    } else if (r[14] == 1) {
        r[2] = fd::gauge(r[13], 1);
        r[3] = f.ld32(r[2]);
        if (s32(r[3]) >= fd::kSecondMax) {
            r[3] = fd::kSecondMax;
            f.st32(r[2], r[3]);
        }
        if (s32(r[3]) <= 0) f.st32(r[2], 0);
    }
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A leaf: r0 = the join bits, r1 = the accumulator's address when it adds.
TAVUN_FUNCTION(fn_8c0a5e94) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5e94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5e94: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(game_state::kJoinBits) & 3;
    if (r[0] == 3) return f.rts();
    r[1] = player::record(r[4]) + player::kAccumulator44;
    f.st32(r[1], f.ld32(r[1]) + r[5]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a5bf0, fn_8c0a5bf0, 0x8c0a5d6c),
    TAVUN_ROW(0x8c0a5d6c, fn_8c0a5d6c, 0x8c0a5e94),
    TAVUN_ROW(0x8c0a5e94, fn_8c0a5e94, 0x8c0a5ec8),
};

}  // namespace orvex::gen
