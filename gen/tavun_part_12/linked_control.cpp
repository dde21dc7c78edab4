// Control tasks of linked actors. Each handler finds its linked actor through the side's parent
// context entry at the control record's index, then runs one state: free (contact response and
// script step; it moves to the countdown or, off screen in the flagged mode, to attached),
// attached (follows the fighter's x and facing) or countdown.
#include "gen/tavun_part_12/linked_control.h"

#include "gen/records/actor.h"
#include "gen/records/linked_actors.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/action_branches.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/tavun_part_10/hit_kinds.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace la = linked_actors;
constexpr u32 kParentContext = 0x8c0d0c60;  // indexed parent-context look-up
constexpr u32 kScriptStep = 0x8c09df02;
constexpr u32 kFree = 0x8c0d0ed0, kAttached = 0x8c0d1064, kCountdown = 0x8c0d1194;
constexpr u32 kNoAction = 0xffff;
constexpr u32 kLinkedAction = 11;
constexpr u32 kHeld = 0x4;          // state_flags_270
constexpr u32 kBoxHeld = 0x80;      // box flags 0x3a4
constexpr u32 kCountedDown = 0x10000;  // action_flags_494
constexpr u32 kReactionBase = 112;
// ContactRecord fields.
constexpr u32 kContactKind = 1, kContactActor = 8, kContactReaction = 12;

void hold(Fn& f, u32 a) {
    f.st32(a + actor::kStateFlags270, f.ld32(a + actor::kStateFlags270) | kHeld);
    f.st16(a + actor::kBoxFlags3a4, f.ld16(a + actor::kBoxFlags3a4) | kBoxHeld);
}
void release(Fn& f, u32 a) {
    f.st32(a + actor::kStateFlags270, f.ld32(a + actor::kStateFlags270) & ~kHeld);
    f.st16(a + actor::kBoxFlags3a4, f.ld16(a + actor::kBoxFlags3a4) & 0xff7f);
}
// r4, r5 for the parent-context look-up of the control task in r14.
void look_up_args(Fn& f) {
    const u32 w = f.ld32(f.r[14] + task::kData);
    f.r[4] = f.ld32(w + actor::kDescriptor);
    f.r[5] = f.ld8(w + actor::kSel5f1);
}
}  // namespace

// Contact response of actor r4. Pushes r14 (the actor) and pr; a 4-byte frame: +0 the reaction
// item's word 0 (u16), +2 the reaction action (u16).
TAVUN_FUNCTION(fn_8c0d0c98) {
    constexpr u32 kReset2 = 0x8c0d0cc4, kKind2 = 0x8c0d0cd2, kCleared2 = 0x8c0d0cee,
                  kReset1 = 0x8c0d0d0a, kReacted = 0x8c0d0d36, kSwitched = 0x8c0d0dba,
                  kCounted = 0x8c0d0dca, kMatched = 0x8c0d0de2, kCleared1 = 0x8c0d0dfa;
    Fn f(ctx, mem, resume_pc, 0x8c0d0c98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0c98: goto entry;
    case kReset2: goto reset_2;
    case kKind2: goto kind_2;
    case kCleared2: goto cleared_2;
    case kReset1: goto reset_1;
    case kReacted: goto reacted;
    case kSwitched: goto switched;
    case kCounted: goto counted;
    case kMatched: goto matched;
    case kCleared1: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    f.st16(r[15], 0);
    f.st16(r[15] + 2, kNoAction);
    if ((f.ld8(r[14] + actor::kContactReceived36c) & 0xff) == 1) {
        r[4] = r[14];
        f.call(0x8c0ac774, fn_8c0ac774, kReset2);
        goto reset_2;
    }
    if ((f.ld8(r[14] + actor::kContactMade35c) & 0xff) != 1) goto done;
    r[4] = r[14];
    f.call(0x8c0ac774, fn_8c0ac774, kReset1);
    goto reset_1;
reset_2:
    f.st32(r[14] + actor::kWord518, f.ld32(r[14] + actor::kContactReceived36c + kContactActor));
    r[4] = r[14];
    f.call(0x8c0ac848, fn_8c0ac848, kKind2);
kind_2:
    f.st32(r[14] + actor::kActionFlags494, f.ld32(r[14] + actor::kActionFlags494) | 1);
    f.st32(r[14] + actor::kObjectFlags530, f.ld32(r[14] + actor::kObjectFlags530) | 1);
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kCleared2);
cleared_2:
    f.st16(r[14] + actor::kBits534, f.ld16(r[15]));
    goto done;
reset_1:
    f.st32(r[14] + actor::kWord518, f.ld32(r[14] + actor::kContactMade35c + kContactActor));
    r[6] = f.ld8(r[14] + actor::kContactMade35c + kContactReaction) & 0xff;
    if (r[6] < kReactionBase) goto counting;
    f.st32(r[14] + actor::kWord51c, f.ld32(r[14] + actor::kContactMade35c + kContactActor));
    r[4] = r[14];
    r[5] = 0;
    r[6] -= kReactionBase;
    r[7] = r[15];
    f.call(0x8c0ac53c, fn_8c0ac53c, kReacted);
reacted:
    f.st16(r[15] + 2, r[0]);
    switch ((f.ld16(r[15]) & 0xffff) >> 14) {
    case 0: {
        r[1] = f.ld32(r[14] + actor::kDescriptor);
        r[4] = f.ld32(f.ld32(player::record((r[1] >> 2) & 3) + player::kFighterContext +
                             4 * ((r[1] >> 4) & 3)) + task::kData);
        f.st16(r[4] + actor::kRequestedActionF0, f.ld16(r[15] + 2));
        f.call(0x8c06e3a8, fn_8c06e3a8, kSwitched);
        break;
    }
    case 1:
    case 2:
        f.st16(r[14] + actor::kRequestedActionF0, f.ld16(r[15] + 2));
        r[4] = r[14];
        f.call(0x8c06eae4, fn_8c06eae4, kSwitched);
        break;
    default:
        f.st16(r[14] + actor::kRequestedActionF0, f.ld16(r[15] + 2));
        r[4] = r[14];
        f.call(0x8c06e788, fn_8c06e788, kSwitched);
        break;
    }
switched:
counting:
    r[4] = r[14];
    f.call(0x8c0ac80c, fn_8c0ac80c, kCounted);
counted:
    r[4] = f.ld32(r[14] + actor::kContactMade35c + kContactActor);
    r[5] = r[14];
    r[6] = f.ld8(r[14] + actor::kContactMade35c + kContactKind) & 0xff;
    f.call(0x8c0ac994, fn_8c0ac994, kMatched);
matched:
    if (r[0] == 0) f.st32(r[14] + actor::kActionFlags494, f.ld32(r[14] + actor::kActionFlags494) | 0x80000);
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kCleared1);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Free state. Pushes r14 (the control task), r13 (the linked actor L) and pr.
TAVUN_FUNCTION(fn_8c0d0ed0) {
    constexpr u32 kFound = 0x8c0d0ef0, kTurned = 0x8c0d0efa, kSide = 0x8c0d0f0a,
                  kToCountdown = 0x8c0d0f22, kOutcode = 0x8c0d0f62, kToAttached = 0x8c0d0f76,
                  kResponded = 0x8c0d0fb6, kStepped = 0x8c0d0fc2, kUpdated = 0x8c0d0fe2;
    Fn f(ctx, mem, resume_pc, 0x8c0d0ed0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0ed0: goto entry;
    case kFound: goto found;
    case kTurned: goto turned;
    case kSide: goto side;
    case kToCountdown: goto respond;
    case kOutcode: goto outcode;
    case kToAttached: goto to_attached;
    case kResponded: goto responded;
    case kStepped: goto stepped;
    case kUpdated: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    look_up_args(f);
    f.call(kParentContext, fn_8c0d0c60, kFound);
found:
    r[13] = f.ld32(r[0] + task::kData);
    r[4] = r[13];
    f.call(0x8c0a4a78, fn_8c0a4a78, kTurned);
turned:
    r[4] = (f.ld32(r[13] + actor::kDescriptor) >> 2) & 3;
    f.call(0x8c0a374a, fn_8c0a374a, kSide);
side:
    if (s32(f.ld8(r[13] + actor::kByte57c)) >= 0) {
        r[4] = kCountdown;
        r[5] = r[14];
        f.call(0x8c079b32, fn_8c079b32, kToCountdown);
        goto respond;
    }
    if ((f.ld8(r[0] + 4 + ((f.ld32(r[13] + actor::kDescriptor) >> 4) & 3)) & 0xff) != la::kFlaggedMode) {
        release(f, r[13]);
        goto respond;
    }
    r[4] = r[13];
    f.call(0x8c096722, fn_8c096722, kOutcode);
outcode:
    if (r[0] == 0) goto respond;
    r[4] = kAttached;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kToAttached);
to_attached:
    hold(f, r[13]);
    f.st16(r[13] + actor::kSignalF2, kLinkedAction);
respond:
    r[4] = r[13];
    f.call(0x8c0d0c98, fn_8c0d0c98, kResponded);
responded:
    r[4] = r[13];
    f.call(kScriptStep, fn_8c09df02, kStepped);
stepped:
    if ((r[0] & 0xffff) != kNoAction) {
        f.st16(r[13] + actor::kRequestedActionF0, r[0]);
    } else if ((f.ld16(r[13] + actor::kSignalF2) & 0xffff) != kNoAction) {
        f.st16(r[13] + actor::kRequestedActionF0, f.ld16(r[13] + actor::kSignalF2));
    } else {
        goto done;
    }
    r[4] = r[13];
    f.call(0x8c06e788, fn_8c06e788, kUpdated);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Attached state. Pushes r14 (the control task), r13 (L), r12 (the fighter F) and pr.
TAVUN_FUNCTION(fn_8c0d1064) {
    constexpr u32 kFound = 0x8c0d1086, kFighter = 0x8c0d1094, kTurned = 0x8c0d109e,
                  kStepped = 0x8c0d10c2, kActed = 0x8c0d10d6, kSignalled = 0x8c0d10f2,
                  kToFree = 0x8c0d1136;
    Fn f(ctx, mem, resume_pc, 0x8c0d1064);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1064: goto entry;
    case kFound: goto found;
    case kFighter: goto fighter;
    case kTurned: goto turned;
    case kStepped: goto stepped;
    case kActed: goto done;
    case kSignalled: goto signalled;
    case kToFree: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    look_up_args(f);
    f.call(kParentContext, fn_8c0d0c60, kFound);
found:
    r[13] = f.ld32(r[0] + task::kData);
    r[4] = f.ld32(r[13] + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, kFighter);
fighter:
    r[12] = r[0];
    r[4] = r[13];
    f.call(0x8c0a4a78, fn_8c0a4a78, kTurned);
turned:
    f.st16(r[13] + actor::kX, f.ld16(r[12] + actor::kX));
    f.st32(r[13] + actor::kFractionX, 0);
    f.st8(r[13] + actor::kFacing, f.ld8(r[12] + actor::kFacing));
    r[4] = r[13];
    f.call(kScriptStep, fn_8c09df02, kStepped);
stepped:
    if ((r[0] & 0xffff) != kNoAction) {
        f.st16(r[13] + actor::kRequestedActionF0, r[0]);
        r[4] = r[13];
        f.call(0x8c06e788, fn_8c06e788, kActed);
        goto done;
    }
    if ((f.ld16(r[13] + actor::kSignalF2) & 0xffff) != kNoAction) {
        f.st16(r[13] + actor::kRequestedActionF0, f.ld16(r[13] + actor::kSignalF2));
        r[4] = r[13];
        f.call(0x8c06e788, fn_8c06e788, kSignalled);
    }
signalled:
    if ((f.ld32(r[12] + actor::kStateFlags48c) & 0x8000) != 0) {
        hold(f, r[13]);
        goto done;
    }
    release(f, r[13]);
    r[4] = kFree;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kToFree);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Countdown state. Pushes r14 (the control task), r13 (L) and pr.
TAVUN_FUNCTION(fn_8c0d1194) {
    constexpr u32 kFound = 0x8c0d11b4, kTurned = 0x8c0d11be, kResponded = 0x8c0d11e6,
                  kStepped = 0x8c0d11f2, kActed = 0x8c0d1206, kSignalled = 0x8c0d12ea;
    Fn f(ctx, mem, resume_pc, 0x8c0d1194);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1194: goto entry;
    case kFound: goto found;
    case kTurned: goto turned;
    case kResponded: goto responded;
    case kStepped: goto stepped;
    case kActed: goto done;
    case kSignalled: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    look_up_args(f);
    f.call(kParentContext, fn_8c0d0c60, kFound);
found:
    r[13] = f.ld32(r[0] + task::kData);
    r[4] = r[13];
    f.call(0x8c0a4a78, fn_8c0a4a78, kTurned);
turned:
    hold(f, r[13]);
    r[4] = r[13];
    f.call(0x8c0d0c98, fn_8c0d0c98, kResponded);
responded:
    r[4] = r[13];
    f.call(kScriptStep, fn_8c09df02, kStepped);
stepped:
    if ((r[0] & 0xffff) != kNoAction) {
        f.st16(r[13] + actor::kRequestedActionF0, r[0]);
        r[4] = r[13];
        f.call(0x8c06e788, fn_8c06e788, kActed);
        goto done;
    }
    r[1] = f.ld8(r[13] + actor::kByte57c);
    if (r[1] != 0) {
        f.st8(r[13] + actor::kByte57c, r[1] - 1);
        if ((f.ld8(r[13] + actor::kByte57c) & 2) != 0) {
            f.st32(r[13] + actor::kStateFlags270, f.ld32(r[13] + actor::kStateFlags270) & ~kHeld);
        } else {
            f.st32(r[13] + actor::kStateFlags270, f.ld32(r[13] + actor::kStateFlags270) | kHeld);
        }
    } else {
        hold(f, r[13]);
        if ((f.ld32(r[13] + actor::kActionFlags494) & kCountedDown) == 0)
            f.st16(r[13] + actor::kSignalF2, kLinkedAction);
        f.st32(r[13] + actor::kActionFlags494, f.ld32(r[13] + actor::kActionFlags494) | kCountedDown);
    }
    if ((f.ld16(r[13] + actor::kSignalF2) & 0xffff) != kNoAction) {
        f.st16(r[13] + actor::kRequestedActionF0, f.ld16(r[13] + actor::kSignalF2));
        r[4] = r[13];
        f.call(0x8c06e788, fn_8c06e788, kSignalled);
    }
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d0c98, fn_8c0d0c98, 0x8c0d0ed0),
    TAVUN_ROW(0x8c0d0ed0, fn_8c0d0ed0, 0x8c0d1064),
    TAVUN_ROW(0x8c0d1064, fn_8c0d1064, 0x8c0d1194),
    TAVUN_ROW(0x8c0d1194, fn_8c0d1194, 0x8c0d130c),
};

}  // namespace orvex::gen
