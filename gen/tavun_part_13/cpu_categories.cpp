// Action-category queries of the computer opponent. Each keeps its arguments and working values
// in its stack frame and reads them again after every call.
#include "gen/tavun_part_13/cpu_categories.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_13/cpu_reach_window.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kInReach = 0x8c0e5658;  // r4 fighter: non-zero when the opponent is within reach

// The weight sets of the four-way choice, by the category's weight-set selector.
constexpr u32 kAttackWeights[4] = {40, 86, 40, 90};
constexpr u32 kMixedWeights[4] = {72, 56, 72, 56};
constexpr u32 kEvenWeights[4] = {64, 64, 64, 64};

constexpr u32 kOwnCategoryFirst = 160, kOwnCategoryLast = 169, kOwnCategoryShift = 80;
constexpr u32 kOwnStance = 21, kOwnStanceCategory = 253;
constexpr u32 kWatchedCategory = 245;
constexpr u32 kOtherDefers1 = 151, kOtherDefers2 = 152;


}  // namespace

// Frame: +4 the fighter, +0 the category v.
TAVUN_FUNCTION(fn_8c0e5e5a) {
    constexpr u32 kOwnRead = 0x8c0e5e74, kDeferredRead = 0x8c0e5e9c, kAnimationRead = 0x8c0e5ec0;
    constexpr u32 kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e5e5a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5e5a: goto entry;
    case kOwnRead: goto category_read;
    case kDeferredRead: goto category_read;
    case kAnimationRead: goto animation_read;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 4, r[4]);
    if ((f.ld32(r[4] + kFlags23c) & kReactToOther) == 0) {
        f.call(0x8c0e5eda, fn_8c0e5eda, kOwnRead);
        goto category_read;
    }
    r[0] = f.ld8(f.ld32(kOtherActor) + actor::kActionCategory) & 0xff;
    if (r[0] == kOtherDefers1 || r[0] == kOtherDefers2) {
        r[4] = f.ld32(r[15] + 4);
        f.call(0x8c0e5eda, fn_8c0e5eda, kDeferredRead);
        goto category_read;
    }
    f.st32(r[15] + 0, r[0]);
    goto watched;
category_read:
    f.st32(r[15] + 0, r[0] & 0xff);
watched:
    if (f.ld32(r[15] + 0) != kWatchedCategory) goto done;
    r[4] = f.ld32(r[15] + 4) + actor::kAnimationState;
    f.call(0x8c083904, fn_8c083904, kAnimationRead);
animation_read:
    if ((r[0] & 0xffff) == 0) f.st32(r[15] + 0, kNoCategory);
done:
    r[0] = f.ld32(r[15] + 0);
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +12 the fighter, +8 the opponent, +4 the category answered (the opponent's in the
// ordinary case), +0 the fighter's own category (own cases).
TAVUN_FUNCTION(fn_8c0e5eda) {
    constexpr u32 kOpponentFound = 0x8c0e5ef0, kReachRead = 0x8c0e5f50, kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e5eda);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5eda: goto entry;
    case kOpponentFound: goto opponent_found;
    case kReachRead: goto reach_read;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + 8, r[0]);
    if (r[0] == 0) goto done;
    r[4] = f.ld32(r[15] + 12);
    if ((f.ld32(r[4] + kFlags) & kFlagOwnCategories) != 0) {
        r[1] = f.ld8(r[4] + actor::kActionCategory) & 0xff;
        f.st32(r[15] + 0, r[1]);
        if (r[1] >= kOwnCategoryFirst && r[1] <= kOwnCategoryLast) r[0] = r[1] + kOwnCategoryShift;
        else if (r[1] == kOwnStance) r[0] = kOwnStanceCategory;
        else r[0] = f.ld8(f.ld32(r[15] + 8) + actor::kActionCategory) & 0xff;
        f.st32(r[15] + 4, r[0]);
        goto done;
    }
    f.st32(r[15] + 4, f.ld8(r[0] + actor::kActionCategory) & 0xff);
    f.call(kInReach, fn_8c0e5658, kReachRead);
reach_read:
    if (r[0] != 0 || (f.ld32(f.ld32(r[15] + 8) + actor::kActionFlags494) & 1) != 0) {
        r[0] = f.ld32(r[15] + 4);
        goto done;
    }
    f.st32(f.ld32(r[15] + 12) + kScript, 0);
    r[0] = kCategoryScriptEnded;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +16 r4, +12 the actor, +0 its category, +8 the class (3 for 0).
TAVUN_FUNCTION(fn_8c0e5b20) {
    constexpr u32 kFrame = 20;
    Fn f(ctx, mem, resume_pc, 0x8c0e5b20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5b20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 12, r[5]);
    f.st32(r[15] + 0, f.ld8(r[5] + actor::kActionCategory) & 0xff);
    f.st32(r[15] + 8, f.ld8(kCategoryClass + f.ld32(r[15] + 0)) & 0xff);
    if (f.ld32(r[15] + 8) == 0) f.st32(r[15] + 8, 3);
    r[0] = f.ld32(r[15] + 8);
    r[15] += kFrame;
    return f.rts();
}

// Frame: byte +3 the category.
TAVUN_FUNCTION(fn_8c0e5fa0) {
    constexpr u32 kFrame = 4;
    Fn f(ctx, mem, resume_pc, 0x8c0e5fa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5fa0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    f.st8(r[15] + 3, r[4]);
    r[0] = f.ld8(kCategoryClass + (f.ld8(r[15] + 3) & 0xff));
    r[15] += kFrame;
    return f.rts();
}

// Frame: +36 the actor, +28 its category, +32 the weight-set selector, +12 to +24 the weights,
// +0 the running sum, +4 the draw, +8 the index.
TAVUN_FUNCTION(fn_8c0e5c90) {
    constexpr u32 kDrawn = 0x8c0e5d08, kLoop = 0x8c0e5d20;
    constexpr u32 kScale = 0x8c0e5d64, kFrame = 40, kWeights = 12, kCount = 4;
    Fn f(ctx, mem, resume_pc, 0x8c0e5c90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5c90: goto entry;
    case kDrawn: goto drawn;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry: {
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 36, r[4]);
    f.st32(r[15] + 28, f.ld8(r[4] + actor::kActionCategory) & 0xff);
    f.st32(r[15] + 32, f.ld8(kCategoryWeightSet + f.ld32(r[15] + 28)) & 0xff);
    u32 set = f.ld32(r[15] + 32);
    const u32* weights = set == 1 ? kAttackWeights : set == 3 ? kMixedWeights : kEvenWeights;
    for (u32 i = 0; i < kCount; ++i) f.st32(r[15] + kWeights + 4 * i, weights[i]);
    f.st32(r[15] + 0, 0);
    f.call(kRand, fn_8c0fc8b8, kDrawn);
}
drawn:
    f.st32(r[15] + 4, scaled_draw(f, kScale));
    f.st32(r[15] + 8, 0);
loop:
    r[1] = f.ld32(r[15] + 8);
    if (s32(r[1]) < s32(kCount)) {
        r[2] = f.ld32(r[15] + 0) + f.ld32(r[15] + kWeights + 4 * r[1]);
        f.st32(r[15] + 0, r[2]);
        if (s32(r[2]) < s32(f.ld32(r[15] + 4))) {
            f.st32(r[15] + 8, r[1] + 1);
            f.loop_head(kLoop);
            goto loop;
        }
    }
    if (s32(f.ld32(r[15] + 8)) >= s32(kCount)) f.st32(r[15] + 8, kCount - 1);
    r[0] = f.ld32(r[15] + 8);
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e5b20, fn_8c0e5b20, 0x8c0e5b58),
    TAVUN_ROW(0x8c0e5c90, fn_8c0e5c90, 0x8c0e5d70),
    TAVUN_ROW(0x8c0e5e5a, fn_8c0e5e5a, 0x8c0e5eda),
    TAVUN_ROW(0x8c0e5eda, fn_8c0e5eda, 0x8c0e5fa0),
    TAVUN_ROW(0x8c0e5fa0, fn_8c0e5fa0, 0x8c0e5fc0),
};

}  // namespace orvex::gen
