// Entry and per-frame callback of a sequence action; both take the fighter's task in r4 and keep
// its ActorRecord in r14 (the callback the task in r13, and r12/r11 for the order scan: j and the
// side's PlayerRecord). An action number below 288 is not guarded: its index wraps to a large
// offset into the second table's block, and the sequence is read wherever that points.
#include "gen/records/player.h"
#include "gen/records/step_sequence.h"
#include "gen/records/task.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/actor_steps.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "gen/tavun_part_10/step_sequences.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace seq = step_sequence;

constexpr u32 kLandingA = 293, kLandingB = 294;
constexpr u32 kKeep48c = 0x1c, kKeep490 = 0x3000, kKeep494 = 0x101a0, kKeep270 = 0x600;
constexpr u32 kFacingKeep = 0xc3;
constexpr u32 kOutOfFight = 0x80, kBlinkEnded = 0x10;  // status_4f0
constexpr u32 kHitPause = 0x8000000;                   // action_flags_494 bit 27
constexpr u32 kBlinkAction = 173, kBlinkSignal = 14;
constexpr u32 kScanCount = 30;
constexpr u32 kSecondInOrder = 0x200000, kThirdInOrder = 0x400000;  // action_flags_498
constexpr u32 kMotionX = actor::kVelocityX, kMotionY = actor::kVelocityY,
              kWord20 = actor::kAccelX;

void or32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) | bits); }
void and32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) & bits); }
}  // namespace

TAVUN_FUNCTION(fn_8c0af238) {
    constexpr u32 kOpponent = 0x8c0af2a6, kTurned = 0x8c0af2ba, kCleared = 0x8c0af2f2,
                  kReset = 0x8c0af37a, kLoaded = 0x8c0af38a;
    Fn f(ctx, mem, resume_pc, 0x8c0af238);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0af238: goto entry;
    case kOpponent: goto opponent;
    case kTurned: goto clear;
    case kCleared: goto cleared;
    case kReset: goto reset;
    case kLoaded: goto loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + task::kData);
    r[1] = (f.ld16(r[14] + seq::kAction) - seq::kFirstAction) & 0xffff;
    if (r[1] >= seq::kActionsA) {
        r[1] = (r[1] - seq::kActionsA) & 0xffff;
        r[2] = f.ld32(seq::kSequencesB);
        f.st32(r[14] + seq::kCursor, r[2] + (f.ld16(r[2] + 2 + 2 * r[1]) & 0xfffe));
        goto clear;
    }
    r[2] = f.ld32(seq::kSequencesA);
    f.st32(r[14] + seq::kCursor, r[2] + (f.ld16(r[2] + 2 + 2 * r[1]) & 0xfffe));
    r[1] = f.ld16(r[14] + seq::kAction) & 0xffff;
    if (r[1] != kLandingA && r[1] != kLandingB) goto clear;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3644, fn_8c0a3644, kOpponent);
opponent:
    f.st8(player::record(r[0]) + player::kComboFlag, 0);
    r[4] = r[14];
    f.call(0x8c0a4b6c, fn_8c0a4b6c, kTurned);
clear:
    r[4] = r[14];
    f.call(0x8c0aae3e, fn_8c0aae3e, kCleared);
cleared:
    f.st32(r[14] + seq::kList1 + actor::kRoutines, seq::kAlwaysCheck);
    f.st8(r[14] + seq::kList1 + actor::kRoutineCount, 1);
    and32(f, r[14] + actor::kStateFlags48c, kKeep48c);
    and32(f, r[14] + actor::kStateFlags490, kKeep490);
    and32(f, r[14] + actor::kActionFlags494, kKeep494);
    and32(f, r[14] + actor::kStateFlags270, kKeep270);
    if ((f.ld8(r[14] + actor::kStatus4f0) & kOutOfFight) == 0) {
        f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) & kFacingKeep);
    }
    or32(f, r[14] + actor::kActionFlags494, 1);
    r[4] = r[14];
    f.call(0x8c095b80, fn_8c095b80, kReset);
reset:
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c0aec7c, fn_8c0aec7c, kLoaded);
loaded:
    or32(f, r[14] + seq::kFlags, seq::kEntryFrame);
    f.st8(r[14] + seq::kEnded, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0af3ec) {
    constexpr u32 kAnimated = 0x8c0af40e, kRegistered = 0x8c0af44e, kBlinkRegistered = 0x8c0af4ae,
                  kScan = 0x8c0af4c4, kAdded = 0x8c0af58a, kStepped = 0x8c0af63a,
                  kTail = 0x8c0af646;
    Fn f(ctx, mem, resume_pc, 0x8c0af3ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0af3ec: goto entry;
    case kAnimated: goto animated;
    case kRegistered: goto add;
    case kBlinkRegistered: goto blink_registered;
    case kScan: goto scan;
    case kAdded: goto added;
    case kStepped: goto stepped;
    case kTail: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[14] = f.ld32(r[13] + task::kData);
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0aac9c, fn_8c0aac9c, kAnimated);
animated:
    r[1] = f.ld32(r[14] + seq::kFlags);
    if (r[1] & seq::kHoldMotion) {
        if ((r[1] & seq::kHoldUntilVertical) && f.ld32(r[14] + kMotionY) != 0) {
            f.st32(r[14] + seq::kFlags, r[1] & ~seq::kHoldMotion);
        } else {
            f.st32(r[14] + kMotionX, 0);
            f.st32(r[14] + kWord20, 0);
        }
    }
    if ((f.ld32(r[14] + seq::kStepWord) & seq::kBlinking) == 0) {
        r[4] = r[14];
        f.call(0x8c0aad10, fn_8c0aad10, kRegistered);
        goto add;
    }
    // The blink countdown: registered only on frames whose new count has bit 1 set.
    r[1] = f.ld8(r[14] + seq::kBlinkCount);
    if (s32(r[1]) < 0) goto done;
    f.st8(r[14] + seq::kBlinkCount, r[1] - 1);
    if (r[1] == 0) {
        f.st8(r[14] + actor::kSignalF6, kBlinkSignal);
        f.st16(r[14] + actor::kSignalF2, kBlinkAction);
        f.st8(r[14] + actor::kStatus4f0, f.ld8(r[14] + actor::kStatus4f0) | kBlinkEnded);
        goto add;
    }
    if (((r[1] - 1) & 2) == 0) goto blink_registered;
    r[4] = r[14];
    f.call(0x8c0aad10, fn_8c0aad10, kBlinkRegistered);
blink_registered:
    if ((f.ld8(r[14] + seq::kBlinkCount) & 0xff) != kScanCount) goto add;
    // The order scan: the first fighter of the side's order still in the fight.
    r[11] = player::record((f.ld32(r[14] + actor::kDescriptor) >> 2) & 3);
    r[12] = 0;
scan:
    if (r[12] >= (f.ld8(r[11] + player::kSize) & 0xff)) goto add;
    r[1] = f.ld8(r[11] + player::kOrder + r[12]) & 0xff;
    r[2] = f.ld32(r[11] + player::kFighterContext + 4 * r[1]);
    if (r[2] == 0 || (f.ld8(f.ld32(r[2] + task::kData) + actor::kStatus4f0) & kOutOfFight)) {
        r[12] += 1;
        f.loop_head(kScan);
        goto scan;
    }
    if (r[12] == 1) or32(f, r[14] + actor::kActionFlags498, kSecondInOrder);
    if (r[12] == 2) or32(f, r[14] + actor::kActionFlags498, kThirdInOrder);
add:
    r[4] = r[14];
    r[1] = f.ld32(r[14] + seq::kStepWord);
    r[5] = (r[1] & seq::kRecordTag) ? (r[1] >> 4) & 0xc : 0;
    f.call(0x8c0abf18, fn_8c0abf18, kAdded);
added:
    if (f.ld32(r[14] + seq::kStepWord) & seq::kToGround) {
        f.st16(r[14] + actor::kY, seq::kGround);
        f.st32(r[14] + seq::kStepWord, f.ld32(r[14] + seq::kStepWord) & ~seq::kToGround);
    }
    if (f.ld32(r[14] + seq::kStepWord) & seq::kLinkedToGround) {
        r[1] = f.ld32(r[14] + actor::kWord518);
        if (r[1] != 0) {
            f.st16(r[1] + actor::kY, seq::kGround);
            f.st32(r[1] + seq::kStepWord, f.ld32(r[1] + seq::kStepWord) & ~seq::kLinkedToGround);
        }
    }
    if (f.ld32(r[14] + actor::kActionFlags494) & kHitPause) goto stepped;
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c0af75a, fn_8c0af75a, kStepped);
stepped:
    r[4] = r[14];
    f.call(0x8c0aad2c, fn_8c0aad2c, kTail);
    goto done;
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0af238, fn_8c0af238, 0x8c0af3ec),
    TAVUN_ROW(0x8c0af3ec, fn_8c0af3ec, 0x8c0af6a4),
};

}  // namespace orvex::gen
