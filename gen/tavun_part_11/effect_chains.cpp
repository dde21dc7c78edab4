// The chain spawners, one body for both directions. Each link lowers the shared lifetime in
// countdown_266 once a frame; the copy it makes starts with the value of the start of that
// frame, so the count runs on unbroken from link to link.
#include "gen/tavun_part_11/effect_chains.h"

#include "gen/records/a029.h"
#include "gen/records/animation.h"
#include "gen/records/camera.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/stage_shake.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_effect_step.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kChainLink = 0x400;          // state_flags_270: set on copies, cleared on a link
constexpr u32 kOwnerEndsUp = 0x20;         // owner action_flags_498: the upward chain ends
constexpr u32 kOwnerKeepsDown = 0x2000;    // owner state_flags_490: the downward chain goes on
constexpr u32 kChainChar = 49;
constexpr u32 kChainSprites = 0x8c12afec;
constexpr u32 kChainKind = 10;             // creation selector of the copies
constexpr u32 kStandAlone = 0x10000;
constexpr s32 kAboveView = 256;
constexpr s32 kBelowView = 736;
constexpr u32 kLinkStep = 1024;
constexpr u32 kSideStep = 336;
constexpr u32 kRestartStage = 1;

// Frame: [r15] A, [r15 + 4] O, [r15 + 8] the owner task, [r15 + 12] the copy, then pr.
constexpr u32 kLink = 0;
constexpr u32 kOwnerSlot = 4;
constexpr u32 kOwnerTask = 8;
constexpr u32 kCopy = 12;
constexpr u32 kFrame = 16;

template <u32 kSelf, bool kDown>
void chain(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kOwnerStopped = kSelf + 0x20;
    constexpr u32 kLifetimeStopped = kSelf + 0x30;
    constexpr u32 kAllocated = kSelf + 0x60;
    constexpr u32 kCharData = kSelf + 0x80;
    constexpr u32 kSprite = kSelf + 0x90;
    constexpr u32 kAnimated = kSelf + 0xa0;
    constexpr u32 kCounted = kSelf + 0x100;
    constexpr u32 kProgram = kDown ? 0x8c12cc72 : 0x8c12cc6e;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kOwnerStopped: goto ended;
    case kLifetimeStopped: goto ended;
    case kAllocated: goto allocated;
    case kCharData: goto char_data;
    case kSprite: goto sprite;
    case kAnimated: goto animated;
    case kCounted: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kLink, r[5]);
    f.st32(r[15] + kOwnerTask, f.ld32(f.ld32(r[5] + kEffectTask) + task::kUser));
    f.st32(r[15] + kOwnerSlot, f.ld32(f.ld32(r[15] + kOwnerTask) + task::kData));
    f.st32(r[5] + actor::kStateFlags270, f.ld32(r[5] + actor::kStateFlags270) & ~kChainLink);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    if constexpr (kDown) {
        if ((f.ld32(r[2] + actor::kStateFlags490) & kOwnerKeepsDown) == 0) {
            r[4] = kRestartStage;
            f.call(0x8c086f54, fn_8c086f54, kOwnerStopped);
            goto ended;
        }
    } else {
        if (f.ld32(r[2] + actor::kActionFlags498) & kOwnerEndsUp) goto ended;
    }
    r[2] = f.ld32(r[15] + kLink);
    r[1] = f.ld16(r[2] + kCountdown266) - 1;
    f.st16(r[2] + kCountdown266, r[1]);
    if (s16(r[1]) == -1) {
        if constexpr (kDown) {
            r[4] = kRestartStage;
            f.call(0x8c086f54, fn_8c086f54, kLifetimeStopped);
        }
        goto ended;
    }
    r[1] = f.ld16(r[2] + actor::kY);
    r[3] = f.ld16(camera::kCameraY);
    if (kDown ? s32(r[1]) <= s32(r[3]) + kBelowView : s32(r[1]) >= s32(r[3]) - kAboveView) {
        r[0] = kStepStay;
        goto done;
    }
    r[4] = f.ld32(r[15] + kOwnerTask);
    r[5] = 0;
    r[6] = 0x8c0c6056;
    r[7] = 0;
    r[15] -= 8;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    f.call(0x8c0b16d4, fn_8c0b16d4, kAllocated);
allocated:
    r[15] += 8;
    if (r[0] == 0) goto ended;
    f.st32(r[15] + kCopy, f.ld32(r[0] + task::kData));
    f.st16(f.ld32(r[15] + kCopy) + actor::kCharId, kChainChar);
    r[4] = kChainChar;
    f.call(0x8c0bca62, fn_8c0bca62, kCharData);
char_data:
    r[6] = r[0];
    r[4] = f.ld32(r[15] + kCopy) + kSpriteObject;
    r[5] = kChainSprites;
    f.call(0x8c0939b0, fn_8c0939b0, kSprite);
sprite:
    r[4] = f.ld16(f.ld32(r[15] + kLink) + kAnimRecord + animation::kRequestedAnim);
    r[5] = f.ld32(r[15] + kCopy) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, kAnimated);
animated:
    r[1] = f.ld32(r[15] + kCopy);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    r[3] = f.ld32(r[15] + kLink);
    f.st32(r[1] + actor::kDescriptor, (f.ld32(r[2] + actor::kDescriptor) & 0x3f) | kStandAlone);
    f.st32(r[1] + kEffectProgram, kProgram);
    f.st8(r[1] + actor::kFacing, f.ld8(r[2] + actor::kFacing));
    if constexpr (kDown) {
        f.st16(r[1] + actor::kX, f.ld16(r[3] + actor::kX));
        f.st16(r[1] + actor::kY, f.ld16(r[3] + actor::kY) - kLinkStep);
    } else {
        r[0] = f.ld16(r[3] + actor::kX);
        r[0] = (f.ld8(r[1] + actor::kFacing) & 2) ? r[0] - kSideStep : r[0] + kSideStep;
        f.st16(r[1] + actor::kX, r[0]);
        f.st16(r[1] + actor::kY, f.ld16(r[3] + actor::kY) + kLinkStep);
    }
    f.st32(r[1] + actor::kFractionX, f.ld32(r[3] + actor::kFractionX));
    f.st32(r[1] + actor::kFractionY, f.ld32(r[3] + actor::kFractionY));
    f.st16(r[1] + actor::kSignalF2, 0xffff);
    f.st16(r[1] + kEffectState, 0);
    f.st8(r[1] + kCreationKind, kChainKind);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld8(r[1] + kCreationKind);
    f.call(0x8c08d170, fn_8c08d170, kCounted);
counted:
    r[1] = f.ld32(r[15] + kCopy);
    f.fst(0, r[1] + kCreationOffset);
    f.st32(r[1] + actor::kStateFlags270, f.ld32(r[1] + actor::kStateFlags270) | kChainLink);
    f.st16(r[1] + kCountdown266, f.ld16(f.ld32(r[15] + kLink) + kCountdown266) + 1);
ended:
    r[0] = 1;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c06d6) { chain<0x8c0c06d6, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c08da) { chain<0x8c0c08da, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c06d6, fn_8c0c06d6, 0x8c0c08b4),
    TAVUN_ROW(0x8c0c08da, fn_8c0c08da, 0x8c0c0aac),
};

}  // namespace orvex::gen
