// Side task phase handlers. Each keeps the side task in r14, its SideTeamRecord in r13, the side
// in r12 and the side's PlayerRecord in r11; the position loops keep the position in r10, the
// slot in r9 and the fighter's ActorRecord in r8 (r8-r14 saved with pr). The intro keeps the
// buttons it read in a 4-byte frame. The active fighter of the round-end handlers is read
// through PlayerRecord.active_context without a test for 0, as the game does.
#include "gen/tavun_part_10/side_phases.h"

#include <bit>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/side_team.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/frame_control.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/action_branches.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_team.h"
#include "gen/tavun_part_11/variant_pick.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace st = side_team;

constexpr u32 kSideDone = 0x8c35a498;       // u8[2]: 255 done; as one u16, 0xffff both
constexpr u32 kFightStartBits = 0x8c36897c;  // u8: bit 0, the fight may start
constexpr u32 kTeamStartX = 0x8c12968c;      // u32[2][3]: low 16 bits used
constexpr u32 kGameWordCb9c = 0x8c27cb9c;    // s16
constexpr u32 kScriptByte = 0x8c0db530;      // stores r5 into the side's script byte
constexpr u32 kScriptStep = 0x8c09df02;      // r4 actor: r0 the action the script asks, or -1
constexpr u32 kPoseKind = 0x586;             // u8
constexpr u32 kStartX = actor::kLatchedX, kStartY = actor::kLatchedY;
constexpr u32 kGround = 672;
constexpr u32 kPositions = 3;
constexpr u32 kChannels = 4;
constexpr u32 kButtonWord = 2;
constexpr u32 kSkipButtons = 0x1f00;
constexpr u32 kFightStarted = 1, kIntroOver = 2;       // PlayerRecord.flags_12
constexpr u32 kBothIntrosOver = 2, kRoundShown = 0x20, kSkip = 0x40;  // fight_flags
constexpr u32 kHitPause = 0x08000000, kPoseStateBits = 0x2600;
constexpr u32 kOutOfFight = 0x80;
constexpr u32 kLeadPose = 0x100, kMemberPose = 0x105, kWinPose = 0x106, kLosePose = 0x10a;
constexpr u32 kSkipLead = 0, kSkipLeadSignal = 2, kSkipMember = 0x57, kSkipMemberSignal = 5;
constexpr u32 kLeadMode = 2, kWaitMode = 5, kShownMode = 1;
constexpr u32 kNone = 0xffff;

void or16(Fn& f, u32 a, u32 bits) { f.st16(a, f.ld16(a) | bits); }
void or32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) | bits); }

// r14-r11 from the task r4.
void side_registers(Fn& f) {
    u32* r = f.r;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    r[12] = f.ld8(r[13] + st::kTeamSide) & 0xff;
    r[11] = player::record(r[12]);
}
void push_saved(Fn& f, int lowest) {
    for (int n = 14; n >= lowest; --n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void pop_saved(Fn& f, int lowest) {
    f.c.pr = f.pop();
    for (int n = lowest; n <= 14; ++n) f.r[n] = f.pop();
}
// Position r10: r9 its slot, r1 the slot's fighter context (0: none).
void position(Fn& f) {
    u32* r = f.r;
    r[9] = f.ld8(r[11] + player::kOrder + r[10]) & 0xff;
    r[1] = f.ld32(r[11] + player::kFighterContext + 4 * r[9]);
}
// The fighter r8 at its start position on the ground, facing its side's way.
void place_at_start(Fn& f) {
    u32* r = f.r;
    f.st16(r[8] + actor::kX, f.ld32(kTeamStartX + 4 * (r[12] * kPositions + r[10])));
    f.st16(r[8] + actor::kY, kGround);
    if (r[12] == 0) f.st8(r[8] + actor::kFacing, f.ld8(r[8] + actor::kFacing) | 2);
    if (r[12] == 1) f.st8(r[8] + actor::kFacing, f.ld8(r[8] + actor::kFacing) & 0xfd);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0afdb0) {
    constexpr u32 kScripted = 0x8c0afdd8, kLoop = 0x8c0afdda, kVariant = 0x8c0afe2e,
                  kApplied = 0x8c0aff5a, kAsked = 0x8c0aff62;
    Fn f(ctx, mem, resume_pc, 0x8c0afdb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0afdb0: goto entry;
    case kScripted: goto scripted;
    case kLoop: goto loop;
    case kVariant: goto variant;
    case kApplied: goto applied;
    case kAsked: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f, 8);
    side_registers(f);
    f.st8(kSideDone + r[12], 0);
    r[4] = r[12];
    r[5] = 3;
    f.call(kScriptByte, fn_8c0db530, kScripted);
scripted:
    r[10] = 0;
loop:
    position(f);
    f.st8(r[13] + st::kPendingSlotState + r[9], kShownMode);
    if (r[1] == 0) goto next;
    r[8] = f.ld32(r[1] + task::kData);
    if (r[10] != 0) {
        f.st8(r[8] + kPoseKind, 1);
        f.st16(r[8] + actor::kSignalF2, kMemberPose);
        goto placed;
    }
    f.st8(r[8] + kPoseKind, 0);
    f.st16(r[8] + actor::kSignalF2, kLeadPose);
    r[4] = 0;
    r[5] = f.ld32(r[8] + actor::kDescriptor);
    r[6] = f.ld16(r[8] + actor::kCharId);
    f.call(0x8c0bd39e, fn_8c0bd39e, kVariant);
variant:
    f.st16(r[8] + actor::kSignalF2, f.ld16(r[8] + actor::kSignalF2) + (r[0] & 0xff));
placed:
    place_at_start(f);
    f.st16(r[8] + kStartX, f.ld16(r[8] + actor::kX));
    f.st16(r[8] + kStartY, f.ld16(r[8] + actor::kY));
next:
    r[10] += 1;
    if (r[10] < kPositions) {
        f.loop_head(kLoop);
        goto loop;
    }
    r[4] = r[13];
    f.call(0x8c0aaa50, fn_8c0aaa50, kApplied);
applied:
    r[4] = r[14];
    f.call(0x8c0aab68, fn_8c0aab68, kAsked);
done:
    pop_saved(f, 8);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0aff80) {
    constexpr u32 kAsked = 0x8c0affb8;
    Fn f(ctx, mem, resume_pc, 0x8c0aff80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aff80: goto entry;
    case kAsked: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f, 11);
    side_registers(f);
    if ((f.ld8(kFightStartBits) & 1) == 0) goto done;
    or16(f, r[11] + player::kFlags12, kFightStarted);
    r[4] = r[14];
    f.call(0x8c0aab68, fn_8c0aab68, kAsked);
done:
    pop_saved(f, 11);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0affd0) {
    constexpr u32 kButtons = 0, kFrame = 4;
    constexpr u32 kChannelLoop = 0x8c0affec, kChannel = 0x8c0afff4, kRead = 0x8c0b0000,
                  kFacingLoop = 0x8c0b0020, kSkipLoop = 0x8c0b0080, kCleared = 0x8c0b00dc,
                  kCollected = 0x8c0b0130, kHandLoop = 0x8c0b0170, kApplied = 0x8c0b01d0,
                  kAsked = 0x8c0b01dc, kScripted = 0x8c0b01ee;
    Fn f(ctx, mem, resume_pc, 0x8c0affd0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0affd0: goto entry;
    case kChannelLoop: goto channel_loop;
    case kChannel: goto channel;
    case kRead: goto read;
    case kFacingLoop: goto facing_loop;
    case kSkipLoop: goto skip_loop;
    case kCleared: goto cleared;
    case kCollected: goto collected;
    case kHandLoop: goto hand_loop;
    case kApplied: goto applied;
    case kAsked: goto asked;
    case kScripted: goto scripted;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f, 8);
    r[15] -= kFrame;
    side_registers(f);
    // Input word 2 of all four channels, whatever the side.
    f.st32(r[15] + kButtons, 0);
    r[10] = 0;
channel_loop:
    r[4] = r[10];
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannel);
channel:
    r[4] = r[0];
    r[5] = kButtonWord;
    f.call(0x8c07a47e, fn_8c07a47e, kRead);
read:
    f.st32(r[15] + kButtons, f.ld32(r[15] + kButtons) | r[0]);
    r[10] += 1;
    if (r[10] < kChannels) {
        f.loop_head(kChannelLoop);
        goto channel_loop;
    }
    // The leading fighter in front, the waiting members behind.
    r[10] = 0;
facing_loop:
    position(f);
    if (r[1] != 0) {
        r[8] = f.ld32(r[1] + task::kData);
        r[2] = f.ld8(r[8] + actor::kFacing);
        f.st8(r[8] + actor::kFacing, r[10] == 0 ? r[2] & 0xc3 : r[2] | 0x3c);
    }
    r[10] += 1;
    if (r[10] < kPositions) {
        f.loop_head(kFacingLoop);
        goto facing_loop;
    }
    if ((f.ld32(r[15] + kButtons) & kSkipButtons) == 0) goto collect;
    r[10] = 0;
skip_loop:
    position(f);
    if (r[1] == 0) goto skip_next;
    r[8] = f.ld32(r[1] + task::kData);
    f.st16(r[8] + actor::kSignalF2, r[10] == 0 ? kSkipLead : kSkipMember);
    f.st8(r[8] + actor::kSignalF6, r[10] == 0 ? kSkipLeadSignal : kSkipMemberSignal);
    r[4] = r[8];
    f.call(0x8c08408c, fn_8c08408c, kCleared);
cleared:
    place_at_start(f);
skip_next:
    r[10] += 1;
    if (r[10] < kPositions) {
        f.loop_head(kSkipLoop);
        goto skip_loop;
    }
    or16(f, r[11] + player::kFlags12, kIntroOver);
collect:
    r[4] = r[13];
    f.call(0x8c0aa934, fn_8c0aa934, kCollected);
collected:
    if ((f.ld16(r[11] + player::kFlags12) & kIntroOver) == 0) goto done;
    if ((f.ld8(kSideDone + r[12]) & 0xff) == 0) {
        // Done now; the hand-over waits for the next frame.
        f.st8(kSideDone + r[12], 0xff);
        goto done;
    }
    if ((f.ld16(kSideDone) & 0xffff) != 0xffff) goto done;
    r[10] = 0;
hand_loop:
    position(f);
    if (r[1] != 0) {
        f.st8(r[13] + st::kPendingSlotState + r[9], r[10] == 0 ? kLeadMode : kWaitMode);
        f.st8(r[13] + st::kFighterSignal + r[9], st::kNone);
        // The TeamSlot of the position, not of the slot.
        f.st8(player::team_slot(r[12], r[10]) + player::kSlotField18, 0);
        f.st8(player::team_slot(r[12], r[10]) + player::kSlotField19, 0);
    }
    r[10] += 1;
    if (r[10] < kPositions) {
        f.loop_head(kHandLoop);
        goto hand_loop;
    }
    r[4] = r[13];
    f.call(0x8c0aaa50, fn_8c0aaa50, kApplied);
applied:
    r[4] = r[14];
    f.call(0x8c0aab68, fn_8c0aab68, kAsked);
asked:
    f.st16(r[11] + player::kFlags12, 0);
    r[4] = r[12];
    r[5] = 0;
    f.call(kScriptByte, fn_8c0db530, kScripted);
scripted:
    or32(f, actor_context::kFightFlags, kBothIntrosOver);
done:
    r[15] += kFrame;
    pop_saved(f, 8);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b03f0) {
    constexpr u32 kCollected = 0x8c0b0440, kForwardLoop = 0x8c0b0450, kApplied = 0x8c0b0480,
                  kMarkedApplied = 0x8c0b04d4, kMarkedAsked = 0x8c0b04dc, kWinVariant = 0x8c0b0530,
                  kRowMoved = 0x8c0b0548, kLoseVariant = 0x8c0b0580, kPoseApplied = 0x8c0b05c0,
                  kPoseAsked = 0x8c0b05c8;
    Fn f(ctx, mem, resume_pc, 0x8c0b03f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b03f0: goto entry;
    case kCollected: goto collected;
    case kForwardLoop: goto forward_loop;
    case kApplied: goto applied;
    case kMarkedApplied: goto marked_applied;
    case kMarkedAsked: goto done;
    case kWinVariant: goto win_variant;
    case kRowMoved: goto pose_set;
    case kLoseVariant: goto lose_variant;
    case kPoseApplied: goto pose_applied;
    case kPoseAsked: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f, 8);
    side_registers(f);
    f.st8(kSideDone + r[12], 0);
    r[8] = f.ld32(f.ld32(r[11] + player::kActiveContext) + task::kData);
    f.st32(r[8] + actor::kActionFlags494, f.ld32(r[8] + actor::kActionFlags494) & ~kHitPause);
    f.st32(r[8] + actor::kStateFlags270, f.ld32(r[8] + actor::kStateFlags270) & ~kPoseStateBits);
    r[4] = r[13];
    f.call(0x8c0aa934, fn_8c0aa934, kCollected);
collected:
    r[9] = 0;
forward_loop:
    if (r[9] < (f.ld8(r[11] + player::kSize) & 0xff)) {
        f.st8(r[13] + st::kPendingSlotState + r[9], f.ld8(r[13] + st::kFighterSignal + r[9]));
        f.st8(r[13] + st::kFighterSignal + r[9], st::kNone);
        r[9] += 1;
        f.loop_head(kForwardLoop);
        goto forward_loop;
    }
    r[4] = r[13];
    f.call(0x8c0aaa50, fn_8c0aaa50, kApplied);
applied:
    if ((f.ld32(actor_context::kFightFlags) & kRoundShown) == 0) goto done;
    r[1] = f.ld16(r[8] + actor::kActionId) & 0xffff;
    if (f.ld8(r[8] + actor::kStatus4f0) & kOutOfFight) {
        if (r[1] < 299 || r[1] > 301) goto done;
        f.st8(kSideDone + r[12], 0xff);
        r[4] = r[13];
        f.call(0x8c0aaa50, fn_8c0aaa50, kMarkedApplied);
    marked_applied:
        r[4] = r[14];
        f.call(0x8c0aab68, fn_8c0aab68, kMarkedAsked);
        goto done;
    }
    // The pose waits for action 0 unless the game word is negative.
    if (r[1] != 0 && s32(f.ld16(kGameWordCb9c)) >= 0) goto done;
    if ((f.ld8(r[11] + player::kActivity) & 0xff) == 0) goto lose;
    f.st8(r[8] + kPoseKind, 2);
    f.st16(r[8] + actor::kSignalF2, kWinPose);
    r[4] = 2;
    r[5] = f.ld32(r[8] + actor::kDescriptor);
    r[6] = f.ld16(r[8] + actor::kCharId);
    f.call(0x8c0bd39e, fn_8c0bd39e, kWinVariant);
win_variant:
    f.st16(r[8] + actor::kSignalF2, f.ld16(r[8] + actor::kSignalF2) + (r[0] & 0xff));
    r[4] = f.ld32(r[8] + actor::kDescriptor);
    r[5] = 0;
    f.call(0x8c08d528, fn_8c08d528, kRowMoved);
    goto pose_set;
lose:
    f.st8(r[8] + kPoseKind, 3);
    f.st16(r[8] + actor::kSignalF2, kLosePose);
    r[4] = 3;
    r[5] = f.ld32(r[8] + actor::kDescriptor);
    r[6] = f.ld16(r[8] + actor::kCharId);
    f.call(0x8c0bd39e, fn_8c0bd39e, kLoseVariant);
lose_variant:
    f.st16(r[8] + actor::kSignalF2, f.ld16(r[8] + actor::kSignalF2) + (r[0] & 0xff));
pose_set:
    f.st8(r[8] + actor::kSignalF6, 0xff);
    f.st8(r[13] + st::kPendingSlotState + ((f.ld32(r[8] + actor::kDescriptor) >> 4) & 3), kShownMode);
    r[4] = r[13];
    f.call(0x8c0aaa50, fn_8c0aaa50, kPoseApplied);
pose_applied:
    r[4] = r[14];
    f.call(0x8c0aab68, fn_8c0aab68, kPoseAsked);
done:
    pop_saved(f, 8);
    return f.rts();
}

// r9 holds the buttons read, r8 the active fighter.
TAVUN_FUNCTION(fn_8c0b0680) {
    constexpr u32 kChannel = 0x8c0b06c8, kRead = 0x8c0b06d4, kCollected = 0x8c0b06e0;
    Fn f(ctx, mem, resume_pc, 0x8c0b0680);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b0680: goto entry;
    case kChannel: goto channel;
    case kRead: goto read;
    case kCollected: goto collected;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f, 8);
    side_registers(f);
    r[8] = f.ld32(f.ld32(r[11] + player::kActiveContext) + task::kData);
    r[9] = 0;
    r[1] = u32(std::popcount(f.ld8(game_state::kJoinBits) & 0xfu));
    if (r[1] > 1 && (f.ld8(r[8] + actor::kStatus4f0) & kOutOfFight)) goto collect;
    r[4] = r[12];
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannel);
channel:
    r[4] = r[0];
    r[5] = kButtonWord;
    f.call(0x8c07a47e, fn_8c07a47e, kRead);
read:
    r[9] = r[0];
collect:
    r[4] = r[13];
    f.call(0x8c0aa934, fn_8c0aa934, kCollected);
collected:
    if (r[9] & kSkipButtons) or32(f, actor_context::kFightFlags, kSkip);
    if (f.ld16(r[11] + player::kFlags12) & (kFightStarted | kIntroOver)) f.st8(kSideDone + r[12], 0xff);
    if ((f.ld16(kSideDone) & 0xffff) == 0xffff) or32(f, actor_context::kFightFlags, kSkip);
    pop_saved(f, 8);
    return f.rts();
}

// r14 holds the fighter.
TAVUN_FUNCTION(fn_8c0b07da) {
    constexpr u32 kFound = 0x8c0b07f0, kControlled = 0x8c0b07f8, kScripted = 0x8c0b0800,
                  kSwitched = 0x8c0b0818, kSignalled = 0x8c0b0838, kStatus = 0x8c0b0848;
    Fn f(ctx, mem, resume_pc, 0x8c0b07da);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b07da: goto entry;
    case kFound: goto found;
    case kControlled: goto controlled;
    case kScripted: goto scripted;
    case kSwitched: goto status;
    case kSignalled: goto signalled;
    case kStatus: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = f.ld32(f.ld32(r[4] + task::kData) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, kFound);
found:
    r[14] = f.ld32(r[0] + task::kData);
    r[4] = r[14];
    f.call(0x8c076870, fn_8c076870, kControlled);
controlled:
    r[4] = r[14];
    f.call(kScriptStep, fn_8c09df02, kScripted);
scripted:
    if ((r[0] & 0xffff) != kNone) {
        // The script's action wins; a pending signal waits for a later frame.
        f.st16(r[14] + actor::kRequestedActionF0, r[0]);
        r[4] = r[14];
        f.call(0x8c06e3a8, fn_8c06e3a8, kSwitched);
        goto status;
    }
    if ((f.ld16(r[14] + actor::kSignalF2) & 0xffff) == kNone) goto status;
    f.st16(r[14] + actor::kRequestedActionF0, f.ld16(r[14] + actor::kSignalF2));
    r[4] = r[14];
    f.call(0x8c06e3a8, fn_8c06e3a8, kSignalled);
signalled:
    f.st16(r[14] + actor::kSignalF2, kNone);
status:
    r[4] = r[14];
    f.call(0x8c075952, fn_8c075952, kStatus);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
template <u32 Self>
void empty_routine(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0afda8) { empty_routine<0x8c0afda8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0afdac) { empty_routine<0x8c0afdac>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b07d0) { empty_routine<0x8c0b07d0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b0894) { empty_routine<0x8c0b0894>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0afda8, fn_8c0afda8, 0x8c0afdac),
    TAVUN_ROW(0x8c0afdac, fn_8c0afdac, 0x8c0afdb0),
    TAVUN_ROW(0x8c0afdb0, fn_8c0afdb0, 0x8c0aff80),
    TAVUN_ROW(0x8c0aff80, fn_8c0aff80, 0x8c0affd0),
    TAVUN_ROW(0x8c0affd0, fn_8c0affd0, 0x8c0b03f0),
    TAVUN_ROW(0x8c0b03f0, fn_8c0b03f0, 0x8c0b0680),
    TAVUN_ROW(0x8c0b0680, fn_8c0b0680, 0x8c0b07d0),
    TAVUN_ROW(0x8c0b07d0, fn_8c0b07d0, 0x8c0b07da),
    TAVUN_ROW(0x8c0b07da, fn_8c0b07da, 0x8c0b0894),
    TAVUN_ROW(0x8c0b0894, fn_8c0b0894, 0x8c0b08a0),
};

}  // namespace orvex::gen
