// The response action task. For each fighter it chooses the action to request from the row of
// the response table that the other side's level selects (rows past 7 read row 7), by phase,
// direction mode, reach and the animation flag, then lets the action update carry out any
// pending request unless the side's flags_12 blocks it. Phase 2 also counts the response timers.
#include "gen/tavun_part_10/response_task.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/channel_ops.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "gen/tavun_part_10/response_levels.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kMovmemBytes = 0x8c0fc658;
constexpr u32 kResponseTable = 0x8c1116d4;   // u16[8][8]
constexpr u32 kDirectionTable = 0x8c111694;  // u16[2][16]
constexpr u32 kUnreadTable = 0x8c111654;     // 64 bytes, copied and never read
constexpr u32 kLastRow = 7;

// Frame (312 bytes below the saved pr).
constexpr u32 kRows = 0, kDirections = 128, kUnread = 192, kFlags12 = 258, kChannel = 260,
              kPhase = 264, kLevel = 271, kAnimRecord = 272, kMode = 279, kFighter = 280,
              kSlot = 288, kOther = 292, kSide = 296, kDirection = 302, kSlotTask = 304,
              kOwnTask = 308, kFrameSize = 312;

constexpr u32 kRequested = 0xf0;
constexpr u32 kNoRequest = 0xffff;
constexpr u32 kIgnoreInput49c = 0x8000100;
constexpr u32 kBlockedFlags12 = 0x2020;
constexpr u32 kTimerPause270 = 0x49200;
constexpr u32 kTimer3Pause494 = 0x8000000;
constexpr u32 kHitWord534 = 0x534;
constexpr u32 kTimer4f1 = 0x4f1, kTimer4f2 = 0x4f2, kTimer4f3 = 0x4f3, kTimer4f4 = 0x4f4;

// Entry k of the level's row.
u32 entry(Fn& f, u32 k) {
    const u32 level = f.ld8(f.r[15] + kLevel) & 0xff;
    const u32 row = level > kLastRow ? kLastRow : level;
    return f.ld16(f.r[15] + kRows + 16 * row + 2 * k) & 0xffff;
}
u32 mode(Fn& f) { return f.ld8(f.r[15] + kMode) & 0xff; }
u32 fighter(Fn& f) { return f.ld32(f.r[15] + kFighter); }
void request(Fn& f, u32 action) { f.st16(fighter(f) + kRequested, action); }
// `action` unless the current action is `current`.
void request_unless(Fn& f, u32 action, u32 current) {
    if ((f.ld16(fighter(f) + actor::kActionId) & 0xffff) != current) request(f, action);
}

// Timer `at` down by one; when it runs out, `flag` of action_flags_494 cleared and the timer -1.
void count_down(Fn& f, u32 at, u32 flag) {
    const u32 a = fighter(f);
    f.st8(a + at, f.ld8(a + at) - 1);
    if (s32(f.ld8(a + at)) >= 0) return;
    f.st32(a + actor::kActionFlags494, f.ld32(a + actor::kActionFlags494) & ~flag);
    f.st8(a + at, 0xff);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b85ce) {
    Fn f(ctx, mem, resume_pc, 0x8c0b85ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b85ce: goto entry;
    case 0x8c0b8600: goto unread_copied;
    case 0x8c0b8610: goto directions_copied;
    case 0x8c0b8620: goto rows_copied;
    case 0x8c0b8640: goto side_loop;
    case 0x8c0b8660: goto other_loop;
    case 0x8c0b8680: goto slot_loop;
    case 0x8c0b86c0: goto have_channel;
    case 0x8c0b86e0: goto have_input;
    case 0x8c0b8700: goto have_level;
    case 0x8c0b8720: goto have_phase;
    case 0x8c0b8740: goto free_reach;
    case 0x8c0b8760: goto phase0_anim;
    case 0x8c0b8780: goto phase0_reach;
    case 0x8c0b87a0: goto phase1_reach;
    case 0x8c0b87c0: goto phase2_recorded;
    case 0x8c0b87e0: goto phase3_anim;
    case 0x8c0b8800: goto phase3_reach_animated;
    case 0x8c0b8820: goto phase3_reach_still;
    case 0x8c0b8840: goto have_flags12;
    case 0x8c0b8860: goto next_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kOwnTask, r[4]);
    r[1] = r[15] + kUnread;
    r[2] = kUnreadTable;
    r[0] = 64;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b8600);
unread_copied:
    r[1] = r[15] + kDirections;
    r[2] = kDirectionTable;
    r[0] = 64;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b8610);
directions_copied:
    r[1] = r[15] + kRows;
    r[2] = kResponseTable;
    r[0] = 128;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b8620);
rows_copied:
    f.st32(r[15] + kSide, 0);
side_loop:
    f.st32(r[15] + kOther, 0);
other_loop:
    if (f.ld32(r[15] + kOther) == f.ld32(r[15] + kSide)) goto next_other;
    f.st32(r[15] + kSlot, 0);
slot_loop:
    r[1] = f.ld32(player::record(f.ld32(r[15] + kSide)) + player::kFighterContext +
                  4 * f.ld32(r[15] + kSlot));
    f.st32(r[15] + kSlotTask, r[1]);
    if (r[1] == 0) goto next_slot;
    r[2] = f.ld32(r[1] + task::kData);
    f.st32(r[15] + kFighter, r[2]);
    f.st32(r[15] + kAnimRecord, r[2] + actor::kAnimationState);
    r[4] = f.ld32(r[2] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c0b86c0);
have_channel:
    f.st32(r[15] + kChannel, r[0]);
    if (f.ld32(fighter(f) + actor::kActionFlags49c) & kIgnoreInput49c) {
        r[0] = 0;
        goto direction;
    }
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0b86e0);
have_input:
    r[0] &= 0xff;
direction:
    f.st16(r[15] + kDirection, r[0]);
    f.st8(r[15] + kMode, r[0] == 6 ? 2 : r[0] == 4 ? 1 : 0);
    r[4] = fighter(f);
    r[5] = f.ld32(r[15] + kOther);
    f.call(0x8c0b8240, fn_8c0b8240, 0x8c0b8700);
have_level:
    f.st8(r[15] + kLevel, r[0]);
    r[4] = fighter(f);
    f.call(0x8c0b851e, fn_8c0b851e, 0x8c0b8720);
have_phase:
    f.st32(r[15] + kPhase, r[0]);
    switch (f.ld32(r[15] + kPhase)) {
    case 4:
        r[4] = fighter(f);
        r[5] = f.ld32(r[15] + kOther);
        f.call(0x8c0b81e4, fn_8c0b81e4, 0x8c0b8740);
        goto free_reach;
    case 0:
        r[4] = f.ld32(r[15] + kAnimRecord);
        f.call(0x8c083904, fn_8c083904, 0x8c0b8760);
        goto phase0_anim;
    case 1:
        r[4] = fighter(f);
        r[5] = f.ld32(r[15] + kOther);
        f.call(0x8c0b81e4, fn_8c0b81e4, 0x8c0b87a0);
        goto phase1_reach;
    case 2:
        f.st16(fighter(f) + kHitWord534, 0);
        r[4] = fighter(f);
        r[5] = 0;
        f.call(0x8c0abf18, fn_8c0abf18, 0x8c0b87c0);
        goto phase2_recorded;
    case 3:
        r[4] = f.ld32(r[15] + kAnimRecord);
        f.call(0x8c083904, fn_8c083904, 0x8c0b87e0);
        goto phase3_anim;
    default:
        goto action_step;
    }
free_reach:
    if (r[0] != 0 && mode(f) != 0) request(f, entry(f, mode(f) == 1 ? 0 : 4));
    goto action_step;
phase0_anim:
    if (mode(f) == 0) {
        request(f, 0);
        goto action_step;
    }
    if (r[0] == 0) {
        const u32 k = mode(f) == 1 ? 0 : 4;
        request_unless(f, entry(f, k), entry(f, k));
        goto action_step;
    }
    r[4] = fighter(f);
    r[5] = f.ld32(r[15] + kOther);
    f.call(0x8c0b81e4, fn_8c0b81e4, 0x8c0b8780);
phase0_reach:
    request(f, entry(f, (mode(f) == 1 ? 0 : 4) + (r[0] != 0 ? 1 : 3)));
    goto action_step;
phase1_reach:
    if (mode(f) == 0) {
        request(f, 0);
    } else {
        const u32 k = (mode(f) == 1 ? 0 : 4) + (r[0] != 0 ? 1 : 3);
        request_unless(f, entry(f, k), entry(f, k));
    }
    goto action_step;
phase2_recorded:
    count_down(f, kTimer4f4, 0x8000);
    r[1] = fighter(f);
    if ((f.ld32(r[1] + actor::kStateFlags270) & kTimerPause270) == 0) {
        if ((f.ld32(r[1] + actor::kActionFlags494) & kTimer3Pause494) == 0)
            f.st8(r[1] + kTimer4f3, f.ld8(r[1] + kTimer4f3) - 1);
        f.st8(r[1] + kTimer4f2, f.ld8(r[1] + kTimer4f2) - 1);
        f.st8(r[1] + kTimer4f1, f.ld8(r[1] + kTimer4f1) - 1);
        if (s32(f.ld8(r[1] + kTimer4f2)) < 0) {
            f.st32(r[1] + actor::kActionFlags494, f.ld32(r[1] + actor::kActionFlags494) & ~0x4000u);
            f.st8(r[1] + kTimer4f2, 0xff);
        }
        if (s32(f.ld8(r[1] + kTimer4f1)) < 0) {
            f.st32(r[1] + actor::kActionFlags494, f.ld32(r[1] + actor::kActionFlags494) & ~0x2000u);
            f.st8(r[1] + kTimer4f1, 0xff);
        }
    }
    if (s32(f.ld8(fighter(f) + kTimer4f3)) >= 0) {
        if (mode(f) != 0) {
            const u32 k = mode(f) == 1 ? 2 : 6;
            request_unless(f, entry(f, k), entry(f, k));
        }
    } else {
        request(f, entry(f, mode(f) == 2 ? 5 : 1));
    }
    goto action_step;
phase3_anim:
    r[4] = fighter(f);
    r[5] = f.ld32(r[15] + kOther);
    if (r[0] != 0) {
        f.call(0x8c0b81e4, fn_8c0b81e4, 0x8c0b8800);
        goto phase3_reach_animated;
    }
    f.call(0x8c0b81e4, fn_8c0b81e4, 0x8c0b8820);
    goto phase3_reach_still;
phase3_reach_animated:
    if (mode(f) == 0) {
        request(f, 0);
    } else if (r[0] != 0) {
        request(f, entry(f, mode(f) == 1 ? 0 : 4));
    } else {
        request(f, f.ld16(r[15] + kDirections + (mode(f) == 2 ? 32 : 0) +
                          2 * (f.ld16(r[15] + kDirection) & 15)) & 0xffff);
    }
    goto action_step;
phase3_reach_still:
    if (mode(f) != 0 && r[0] != 0)
        request_unless(f, entry(f, mode(f) == 1 ? 0 : 4), entry(f, mode(f) == 1 ? 3 : 7));
action_step:
    if ((f.ld16(fighter(f) + kRequested) & 0xffff) == kNoRequest) goto next_slot;
    r[4] = f.ld32(fighter(f) + actor::kDescriptor);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0b8840);
have_flags12:
    f.st16(r[15] + kFlags12, r[0]);
    if ((f.ld16(r[15] + kFlags12) & kBlockedFlags12) != 0) goto next_slot;
    r[4] = fighter(f);
    f.call(0x8c06e3a8, fn_8c06e3a8, 0x8c0b8860);
next_slot:
    f.st32(r[15] + kSlot, f.ld32(r[15] + kSlot) + 1);
    if (f.ld32(r[15] + kSlot) < 3) {
        f.loop_head(0x8c0b8680);
        goto slot_loop;
    }
next_other:
    f.st32(r[15] + kOther, f.ld32(r[15] + kOther) + 1);
    if (f.ld32(r[15] + kOther) < 2) {
        f.loop_head(0x8c0b8660);
        goto other_loop;
    }
    f.st32(r[15] + kSide, f.ld32(r[15] + kSide) + 1);
    if (f.ld32(r[15] + kSide) < 2) {
        f.loop_head(0x8c0b8640);
        goto side_loop;
    }
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

constexpr u32 kReactionActions = 0x8c111754;  // 8 rows of 16 bytes: s16 +4 and +12
constexpr u32 kReactionChannels = 0x8c1117d4;  // 8 rows of two s16
constexpr u32 kReactionModes = 0x8c1117f4;     // u16[8]
constexpr u32 kTrigger494 = 0x1600;
constexpr u32 kAlternate48c = 0x8;
constexpr u32 kCountdown5f8 = 0x5f8;

// Frame (188 bytes below the saved pr).
constexpr u32 kModes = 0, kChannels = 16, kActions = 48, kReactionPhase = 176,
              kReactionLevel = 181, kResult = 182, kReactionFighter = 184, kReactionFrame = 188;

u32 reaction_row(Fn& f) {
    const u32 level = f.ld8(f.r[15] + kReactionLevel) & 0xff;
    return level > kLastRow ? kLastRow : level;
}
void flags494(Fn& f, u32 clear, u32 set) {
    const u32 a = f.ld32(f.r[15] + kReactionFighter) + actor::kActionFlags494;
    f.st32(a, (f.ld32(a) & ~clear) | set);
}

}  // namespace

// Pushes pr, then the 188-byte frame above. The channel operation's stack word (the fighter)
// is pushed below it for each call and dropped after.
TAVUN_FUNCTION(fn_8c0b8f4e) {
    Fn f(ctx, mem, resume_pc, 0x8c0b8f4e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b8f4e: goto entry;
    case 0x8c0b8f80: goto actions_copied;
    case 0x8c0b8f90: goto channels_copied;
    case 0x8c0b8fa0: goto modes_copied;
    case 0x8c0b8fb0: goto have_opposite;
    case 0x8c0b8fc0: goto have_level;
    case 0x8c0b8fd0: goto have_phase;
    case 0x8c0b9080: goto countdown_started;
    case 0x8c0b90a0: goto channel1_set;
    case 0x8c0b90c0: goto channel2_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kReactionFrame;
    f.st32(r[15] + kReactionFighter, r[4]);
    f.st16(r[15] + kResult, 0xffff);
    r[1] = r[15] + kActions;
    r[2] = kReactionActions;
    r[0] = 128;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b8f80);
actions_copied:
    r[1] = r[15] + kChannels;
    r[2] = kReactionChannels;
    r[0] = 32;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b8f90);
channels_copied:
    r[1] = r[15] + kModes;
    r[2] = kReactionModes;
    r[0] = 16;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b8fa0);
modes_copied:
    r[4] = f.ld32(f.ld32(r[15] + kReactionFighter) + actor::kDescriptor);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0b8fb0);
have_opposite:
    r[4] = f.ld32(r[15] + kReactionFighter);
    r[5] = r[0];
    f.call(0x8c0b83a8, fn_8c0b83a8, 0x8c0b8fc0);
have_level:
    f.st8(r[15] + kReactionLevel, r[0]);
    r[4] = f.ld32(r[15] + kReactionFighter);
    f.call(0x8c0b851e, fn_8c0b851e, 0x8c0b8fd0);
have_phase:
    f.st32(r[15] + kReactionPhase, r[0]);
    r[1] = f.ld32(r[15] + kReactionFighter);
    if ((f.ld32(r[1] + actor::kActionFlags494) & kTrigger494) != kTrigger494) goto done;
    if (f.ld32(r[15] + kReactionPhase) > 3) goto done;
    f.st8(r[1] + kTimer4f1, 0);
    f.st8(r[1] + kTimer4f2, 0);
    f.st8(r[1] + kTimer4f3, 0);
    f.st8(r[1] + kTimer4f4, 7);
    flags494(f, 0x1000, 0);
    flags494(f, 0x6000, 0);
    flags494(f, 0, 0x8000);
    if (f.ld32(r[15] + kReactionPhase) == 0) {
        flags494(f, 0, 0x2000);
        f.st8(r[1] + kTimer4f1, 2);
    }
    f.st16(r[15] + kResult,
           f.ld16(r[15] + kActions + 16 * reaction_row(f) +
                  ((f.ld32(r[1] + actor::kStateFlags48c) & kAlternate48c) ? 12 : 4)));
    f.st8(r[1] + kTimer4f2, 3);
    flags494(f, 0, 0x4000);
    r[2] = f.ld8(r[15] + kReactionLevel) & 0xff;
    f.st8(r[1] + kTimer4f3, r[2] == 0 || r[2] == 4 ? 11 : 19);
    r[4] = r[1] + kCountdown5f8;
    r[5] = f.ld16(r[15] + kModes + 2 * reaction_row(f)) & 0xffff;
    f.call(0x8c0849c8, fn_8c0849c8, 0x8c0b9080);
countdown_started:
    r[4] = 1;
    r[5] = 6;
    r[6] = f.ld16(r[15] + kChannels + 4 * reaction_row(f));
    r[7] = f.ld16(r[15] + kChannels + 4 * reaction_row(f) + 2);
    f.push(f.ld32(r[15] + kReactionFighter));
    f.call(0x8c084038, fn_8c084038, 0x8c0b90a0);
channel1_set:
    r[15] += 4;
    r[4] = 2;
    r[5] = 1;
    r[6] = 0;
    r[7] = 0;
    f.push(f.ld32(r[15] + kReactionFighter));
    f.call(0x8c084038, fn_8c084038, 0x8c0b90c0);
channel2_set:
    r[15] += 4;
done:
    r[0] = f.ld16(r[15] + kResult);
    r[15] += kReactionFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b85ce, fn_8c0b85ce, 0x8c0b8f4e),
    TAVUN_ROW(0x8c0b8f4e, fn_8c0b8f4e, 0x8c0b91d4),
};

}  // namespace orvex::gen
