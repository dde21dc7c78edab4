// Status reaction step: bit 7 (defeated), bit 6 (stunned) and bit 5 (guard broken) of the
// actor's status byte 0x4f0 start their actions once each; a running stun counts down.

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/side_effect.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_10/flag_rmw.h"
#include "gen/tavun_part_10/hit_descriptions.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "gen/tavun_part_10/status_reaction.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kEventDispatch = 0x8c0c6338;  // no translation yet: r4 event, operands stacked
constexpr u32 kSceneByte = 0x8c369e12;      // 1: a defeat counts only when the whole team is down

constexpr u32 kDefeated = 0x80;             // status byte 0x4f0
constexpr u32 kStunned = 0x40;
constexpr u32 kGuardBroken = 0x20;
constexpr u32 kDefeatHandled = 0x10000;     // action_flags_494
constexpr u32 kStunStarted = 0x100;
constexpr u32 kStunRunning = 0x180;
constexpr u32 kHighGuardBreak = 0x20;

constexpr u32 kHitDescription = actor::kBytes520;
constexpr u32 kHitLevel = kHitDescription + 1;   // u8
constexpr u32 kHitOther = kHitDescription + 8;   // u32 ActorRecord

constexpr u32 kDefeatEvent = 0x106;
constexpr u32 kDefeatValue = 271;
constexpr u32 kGuardBreakEvent = 0x101;
constexpr u32 kGameEventDefeat = 0x2ff;
constexpr u32 kFullGauge = 112;

u32 descriptor(Fn& f) { return f.ld32(f.r[14] + actor::kDescriptor); }
u32 side(Fn& f) { return actor_context::descriptor_side(descriptor(f)); }
u32 team_slot(Fn& f) {
    const u32 d = descriptor(f);
    return player::team_slot(actor_context::descriptor_side(d), actor_context::descriptor_slot(d));
}

}  // namespace

// Frame: r14, r13 and pr pushed in that order; r14 = the actor, r13 = the result (low 16 bits,
// 0xffff to start). The a029 events' operands are pushed below them (target lowest) and removed
// after each call.
TAVUN_FUNCTION(fn_8c0acdec) {
    Fn f(ctx, mem, resume_pc, 0x8c0acdec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0acdec: goto entry;
    case 0x8c0ace2c: goto defeat_total_known;
    case 0x8c0ace54: goto defeat_described;
    case 0x8c0ace60: goto opposite_known;
    case 0x8c0ace70: goto opponent_known;
    case 0x8c0ace84: goto defeat_event_dispatched;
    case 0x8c0ace94: goto defeat_reported;
    case 0x8c0acf04: goto defeat_dispatched;
    case 0x8c0acf2c: goto stun_described;
    case 0x8c0acf6c: goto stun_looked_up;
    case 0x8c0acfa4: goto channel_known;
    case 0x8c0acfb0: goto input_read;
    case 0x8c0acfc0: goto anim_flagged;
    case 0x8c0ad06c: goto guard_fighter_known;
    case 0x8c0ad09c: goto guard_event_dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0xffff;
    if ((f.ld8(r[14] + actor::kStatus4f0) & kDefeated) &&
        !(f.ld32(r[14] + actor::kActionFlags494) & kDefeatHandled))
        goto defeat;
    if ((f.ld8(r[14] + actor::kStatus4f0) & kStunned) &&
        !(f.ld32(r[14] + actor::kActionFlags494) & kStunStarted))
        goto stun;
    if ((f.ld32(r[14] + actor::kActionFlags494) & kStunRunning) == kStunRunning) goto countdown;
    goto guard_test;

defeat:
    if ((f.ld8(kSceneByte) & 0xff) != 1) goto team_down;
    r[4] = side(f);
    f.call(0x8c0a3a60, fn_8c0a3a60, 0x8c0ace2c);
defeat_total_known:
    r[0] = u32(s32(s16(r[0]))) + (f.ld8(player::record(side(f)) + player::kSize) & 0xff);
    if (r[0] != 0) goto defeat_describe;
team_down:
    rmw::or32(f, actor_context::kFightFlags, 0x80);
defeat_describe:
    if (f.ld32(r[14] + kHitOther) != 0) goto defeat_described;
    r[4] = r[14];
    f.call(0x8c0acd70, fn_8c0acd70, 0x8c0ace54);
defeat_described:
    r[4] = descriptor(f);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0ace60);
opposite_known:
    r[1] = kDefeatValue;
    f.st32(side_effect::record(r[0] & 0xff) + side_effect::kWord10, r[1]);
    r[4] = descriptor(f);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c0ace70);
opponent_known:
    f.push(kDefeatValue);
    f.push(0);
    f.push(r[0]);
    r[4] = kDefeatEvent;
    f.call(kEventDispatch, fn_8c0c6338, 0x8c0ace84);
defeat_event_dispatched:
    r[15] += 12;
    r[4] = kGameEventDefeat;
    r[5] = r[14];
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0ace94);
defeat_reported:
    rmw::or32(f, r[14] + actor::kActionFlags494, kDefeatHandled);
    if ((f.ld32(r[14] + actor::kActionFlags494) & 0xc00) != 0 && s32(f.ld16(r[14] + actor::kY)) >= 672) {
        r[13] = (f.ld32(r[14] + actor::kStateFlags48c) & 0x1c) ? 302 : 301;
        goto store_result;
    }
    if ((f.ld8(r[14] + kHitLevel) & 0xff) >= 111) {
        if (s32(f.ld16(r[14] + actor::kActionWord50c)) > 303) {
            r[0] = u32(-1);
            goto leave;
        }
        r[13] = 0x142;
        goto store_result;
    }
    r[4] = r[14];
    r[5] = r[14] + kHitDescription;
    f.call(0x8c0acd14, fn_8c0acd14, 0x8c0acf04);
defeat_dispatched:
    r[13] = r[0] & 0xffff;
    goto store_result;

stun:
    if (f.ld32(r[14] + kHitOther) != 0) goto stun_described;
    r[4] = r[14];
    f.call(0x8c0acd70, fn_8c0acd70, 0x8c0acf2c);
stun_described:
    r[1] = kFullGauge;
    f.st16(team_slot(f) + player::kSlotStun, r[1]);
    r[1] = 240;
    f.st16(r[14] + actor::kWord4ba, r[1]);
    r[1] = 0;
    f.st16(r[14] + actor_context::kStunAccumulator, r[1]);
    rmw::or32(f, r[14] + actor::kActionFlags494, kStunStarted);
    r[4] = r[14];
    r[5] = r[14] + kHitDescription;
    f.call(0x8c0ac9fc, fn_8c0ac9fc, 0x8c0acf6c);
stun_looked_up:
    r[13] = r[0] & 0xffff;
    f.st16(r[14] + actor::kActionWord50c, r[13]);
    r[1] = 300;
    f.st16(r[14] + actor::kWord582, r[1]);
    r[1] = 600;
    f.st16(r[14] + actor::kContactLock39a, r[1]);
    r[0] = u32(s32(s16(r[13])));
    goto leave;

countdown:
    r[4] = descriptor(f);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c0acfa4);
channel_known:
    r[4] = r[0];
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0acfb0);
input_read:
    if ((r[0] & 0xffff) == 0) goto input_done;
    r[4] = r[14] + actor::kAnimationState;
    r[5] = 1;
    f.call(0x8c0826e4, fn_8c0826e4, 0x8c0acfc0);
anim_flagged:
    r[1] = f.ld16(r[14] + actor::kWord582) - 4;
    f.st16(r[14] + actor::kWord582, r[1]);
input_done:
    if (f.ld32(actor_context::kFightFlags) & actor_context::kFightFlagsLocked) {
        r[1] = 0;
        f.st16(r[14] + actor::kWord582, r[1]);
    }
    // The decremented count is stored first; a stun that ends then stores 0xffff over it.
    r[2] = f.ld16(r[14] + actor::kWord582);
    r[1] = r[2] - 1;
    f.st16(r[14] + actor::kWord582, r[1]);
    if (s32(r[2]) >= 0) goto guard_test;
    r[1] = 0xffff;
    f.st16(r[14] + actor::kWord582, r[1]);
    rmw::and8(f, r[14] + actor::kStatus4f0, 0xbf);
    rmw::and32(f, r[14] + actor::kActionFlags494, 0xfffffeff);
    rmw::and32(f, r[14] + actor::kActionFlags494, 0xffffff7f);
    r[0] = 0;
    goto leave;

guard_test:
    if (!(f.ld8(r[14] + actor::kStatus4f0) & kGuardBroken) ||
        (f.ld32(r[14] + actor::kActionFlags494) & kHighGuardBreak)) {
        r[0] = u32(-1);
        goto leave;
    }
    rmw::or32(f, player::record(side(f)) + player::kFlags0c, 1);
    r[1] = kFullGauge;
    f.st16(team_slot(f) + player::kSlotGuard, r[1]);
    r[1] = 0;
    f.st16(r[14] + actor_context::kGuardAccumulator, r[1]);
    if (s32(f.ld16(r[14] + actor::kY)) > 671) {
        rmw::or32(f, r[14] + actor::kActionFlags494, kHighGuardBreak);
        r[13] = 0x124;
    } else {
        r[13] = 0x142;
    }
    f.st16(r[14] + actor::kActionWord50c, r[13]);
    rmw::and8(f, r[14] + actor::kStatus4f0, 0xdf);
    r[4] = descriptor(f);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0ad06c);
guard_fighter_known:
    f.push(1);
    f.push(f.ld8(r[14] + actor::kContactParam381) & 0xff);
    f.push(f.ld16(r[14] + actor::kContactPoint37c + 2));
    f.push(f.ld16(r[14] + actor::kContactPoint37c));
    f.push(r[0]);
    r[4] = kGuardBreakEvent;
    f.call(kEventDispatch, fn_8c0c6338, 0x8c0ad09c);
guard_event_dispatched:
    r[15] += 20;
    r[0] = u32(s32(s16(r[13])));
    goto leave;

store_result:
    f.st16(r[14] + actor::kActionWord50c, r[13]);
    r[0] = u32(s32(s16(r[13])));
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0acdec, fn_8c0acdec, 0x8c0ad29c),
};

}  // namespace orvex::gen
