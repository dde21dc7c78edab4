// The computer opponent's reactions to another actor. Bit 0x40 of cpu_flags_23c marks a press
// or held input as started; only the positioning step clears it. An actor in band 0 ends the
// reaction and makes the next decision a retry.
#include "gen/tavun_part_13/cpu_other_actor.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_button_commands.h"
#include "gen/tavun_part_13/cpu_categories.h"
#include "gen/tavun_part_13/cpu_move_commands.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/tavun_part_13/cpu_reach_window.h"
#include "gen/tavun_part_13/cpu_side_reaction.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kDistanceBand = 0x8c0e54bc;  // r4 fighter, r5 actor: band 0-4
constexpr u32 kReach = 0x8c0e5b20;         // r4 fighter, r5 actor: band its category reaches
constexpr u32 kHeightWindow = 0x8c0e5798;  // r4 fighter, r5 actor: non-zero inside
constexpr u32 kOpposingSide = 0x8c0e7410;  // r4 mode, r5 fighter
constexpr u32 kAttackButton = 0x8c0e79fc;  // r4 kind, r5 fighter
constexpr u32 kMovement = 0x8c0e7898;      // r4 value, r5 fighter
constexpr u32 kWeightedChoice = 0x8c0e5be0;  // r4 sub-table, r5 weights
constexpr u32 kHeldFrames = 5;
constexpr u32 kMode2 = 2;

// Read-modify-write of cpu_flags_23c of the fighter at r1.
void update_23c(Fn& f, u32 clear, u32 set) {
    f.r[2] = f.ld32(f.r[1] + kFlags23c);
    f.st32(f.r[1] + kFlags23c, (f.r[2] & ~clear) | set);
}
// Band 0: the decision's bits cleared one by one and its retry set; r0 = 0.
void band_zero_exit(Fn& f, u32 fighter_slot) {
    f.r[1] = f.ld32(f.r[15] + fighter_slot);
    update_23c(f, kReactionStarted, 0);
    update_23c(f, kReactionUnderWay, 0);
    update_23c(f, 0, kRetryDecision);
    f.r[0] = 0;
}
// The reaction routine in mode 2 for the fighter at r1, after `mark` is set in cpu_flags_23c.
void opposing_side(Fn& f, u32 mark, u32 ret) {
    update_23c(f, 0, mark);
    f.r[4] = kMode2;
    f.r[5] = f.r[1];
    f.call(kOpposingSide, fn_8c0e7410, ret);
}
void clear_acting(Fn& f, u32 fighter_slot) {
    f.r[1] = f.ld32(f.r[15] + fighter_slot);
    f.st32(f.r[1] + kFlags, f.ld32(f.r[1] + kFlags) & ~kFlagActing);
}
}  // namespace

// pr pushed, then 20 bytes: +16 the fighter, +12 the other actor, +8 the band, +4 the reach,
// +0 the other actor's action category (not used).
TAVUN_FUNCTION(fn_8c0e4a8c) {
    constexpr u32 kBandRead = 0x8c0e4aa4, kReachRead = 0x8c0e4ac0, kWindowRead = 0x8c0e4ae0,
                  kReacted = 0x8c0e4b40, kPressed = 0x8c0e4b60, kMovedNear = 0x8c0e4b80,
                  kMovedFar = 0x8c0e4ba0;
    Fn f(ctx, mem, resume_pc, 0x8c0e4a8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4a8c: goto entry;
    case kBandRead: goto band_read;
    case kReachRead: goto reach_read;
    case kWindowRead: goto window_read;
    case kReacted: goto reacted;
    case kPressed: goto helper_done;
    case kMovedNear: goto helper_done;
    case kMovedFar: goto helper_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 12, r[5]);
    r[4] = f.ld32(r[15] + 16);
    r[5] = f.ld32(r[15] + 12);
    f.call(kDistanceBand, fn_8c0e54bc, kBandRead);
band_read:
    f.st32(r[15] + 8, r[0]);
    r[2] = f.ld32(r[15] + 12);
    f.st32(r[15], f.ld8(r[2] + actor::kActionCategory) & 0xff);
    r[4] = f.ld32(r[15] + 16);
    r[5] = f.ld32(r[15] + 12);
    f.call(kReach, fn_8c0e5b20, kReachRead);
reach_read:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 16);
    if ((f.ld32(r[1] + kFlags23c) & kRefuse) != 0) {
        r[0] = 0;
        goto done;
    }
    r[4] = r[1];
    r[5] = f.ld32(r[15] + 12);
    f.call(kHeightWindow, fn_8c0e5798, kWindowRead);
window_read:
    if (r[0] == 0) goto done;
    if (s32(f.ld32(r[15] + 4)) < s32(f.ld32(r[15] + 8))) {
        r[0] = 0;
        goto done;
    }
    r[1] = f.ld32(r[15] + 16);
    if ((f.ld32(r[1] + actor::kStateFlags490) & actor::kStateFlags490Bit13) != 0 && f.ld16(r[1] + kCountdown) == 0) {
        update_23c(f, kReactionUnderWay, 0);
        r[0] = 0;
        goto done;
    }
    r[3] = f.ld16(r[1] + kReaction);
    r[4] = r[1];
    r[5] = f.ld32(r[15] + 12);
    switch (s32(r[3])) {
    case 0:
        opposing_side(f, kThreatHeld, kReacted);
        goto reacted;
    case 1:
        f.call(0x8c0e4c02, fn_8c0e4c02, kPressed);
        goto helper_done;
    case 2:
    case 3:
        r[6] = r[3] - 2;
        f.call(0x8c0e4c8c, fn_8c0e4c8c, kMovedNear);
        goto helper_done;
    case 4:
    case 5:
        r[6] = r[3] + 5;
        f.call(0x8c0e4c8c, fn_8c0e4c8c, kMovedFar);
        goto helper_done;
    default:
        r[0] = 1;
        goto done;
    }
reacted:
    clear_acting(f, 16);
    r[0] = 1;
    goto done;
helper_done:
    r[0] = r[0] != 0 ? 1 : 0;
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 12 bytes: +8 the fighter, +4 the other actor, +0 the band.
TAVUN_FUNCTION(fn_8c0e4c02) {
    constexpr u32 kBandRead = 0x8c0e4c1a, kPressed = 0x8c0e4c70;
    Fn f(ctx, mem, resume_pc, 0x8c0e4c02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4c02: goto entry;
    case kBandRead: goto band_read;
    case kPressed: goto pressed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.call(kDistanceBand, fn_8c0e54bc, kBandRead);
band_read:
    f.st32(r[15], r[0]);
    if (s32(f.ld32(r[15])) <= 0) {
        band_zero_exit(f, 8);
        goto done;
    }
    r[1] = f.ld32(r[15] + 8);
    if ((f.ld32(r[1] + kFlags23c) & kBit40) != 0) goto pressed;
    update_23c(f, 0, kBit40);
    f.st32(r[1] + kWord214, 1);
    r[4] = 3;
    r[5] = r[1];
    f.call(kAttackButton, fn_8c0e79fc, kPressed);
pressed:
    r[0] = 1;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 16 bytes: +12 the fighter, +8 the other actor, +4 the value, +0 the band.
TAVUN_FUNCTION(fn_8c0e4c8c) {
    constexpr u32 kBandRead = 0x8c0e4ca6, kMoved = 0x8c0e4d30;
    Fn f(ctx, mem, resume_pc, 0x8c0e4c8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4c8c: goto entry;
    case kBandRead: goto band_read;
    case kMoved: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 4, r[6]);
    f.call(kDistanceBand, fn_8c0e54bc, kBandRead);
band_read:
    f.st32(r[15], r[0]);
    if (s32(f.ld32(r[15])) <= 0) {
        band_zero_exit(f, 12);
        goto done;
    }
    r[1] = f.ld32(r[15] + 12);
    if ((f.ld32(r[1] + kFlags23c) & kBit40) == 0) {
        update_23c(f, 0, kBit40);
        f.st16(r[1] + kCountdown, kHeldFrames);
        f.st32(r[1] + kWord214, 1);
    }
    r[2] = f.ld16(r[1] + kCountdown);
    f.st16(r[1] + kCountdown, s32(r[2]) > 0 ? r[2] - 1 : 0);
    r[4] = f.ld32(r[15] + 4);
    r[5] = r[1];
    f.call(kMovement, fn_8c0e7898, kMoved);
moved:
    r[1] = f.ld32(r[15] + 12);
    if (f.ld16(r[1] + kCountdown) == 0) f.st32(r[1] + kWord214, 1);
    r[0] = 1;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 12 bytes: +8 the fighter, +4 its side (not used), +0 the choice. Choice 0
// is the mode-2 reaction, 1 and 2 the attack buttons of kinds 3 and 4.
TAVUN_FUNCTION(fn_8c0e4d58) {
    constexpr u32 kChosen = 0x8c0e4d78, kReacted = 0x8c0e4da0, kPressed = 0x8c0e4dd0;
    Fn f(ctx, mem, resume_pc, 0x8c0e4d58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4d58: goto entry;
    case kChosen: goto chosen;
    case kReacted: goto reacted;
    case kPressed: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, (f.ld32(r[4] + actor::kDescriptor) >> 2) & 3);
    r[4] = 3;
    r[5] = 3;
    f.call(kWeightedChoice, fn_8c0e5be0, kChosen);
chosen:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 8);
    switch (f.ld32(r[15])) {
    case 0:
        opposing_side(f, kThreatAnswer, kReacted);
        goto reacted;
    case 1:
    case 2:
        f.st32(r[1] + kWord214, 1);
        r[4] = f.ld32(r[15]) + 2;
        r[5] = r[1];
        f.call(kAttackButton, fn_8c0e79fc, kPressed);
        goto done;
    default:
        goto done;
    }
reacted:
    clear_acting(f, 8);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e4a8c, fn_8c0e4a8c, 0x8c0e4c02),
    TAVUN_ROW(0x8c0e4c02, fn_8c0e4c02, 0x8c0e4c8c),
    TAVUN_ROW(0x8c0e4c8c, fn_8c0e4c8c, 0x8c0e4d58),
    TAVUN_ROW(0x8c0e4d58, fn_8c0e4d58, 0x8c0e4df4),
};

}  // namespace orvex::gen
