// The afterimage objects' task bodies. Each reaches the AfterimageRecord of the task that
// spawned it and ends itself (task delete, then an immediate return) once that record is held;
// the fighter's pause (state_flags_270 bits 12-13) freezes their count-down, drift, fade and
// trail cursor. Without a fighter the pause test reads the word at 0x270, as the guest does.
#include "gen/tavun_part_10/afterimage_objects.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/afterimage.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/actor_stage_shift.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_07/layer_effects.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "gen/tavun_part_10/contact_state.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace afterimage;

constexpr u32 kStageAdjust = 0x8c087caa;
constexpr u32 kLayerSize = 40;
constexpr u32 kLayerFrameByte = 0x12;  // cleared every frame
constexpr u32 kLayerFade = 0x1c;       // the effect block's opacity byte
constexpr u32 kLayerEffectBlock = 0x18;
constexpr u32 kFadeStep = 15;
constexpr u32 kLayerCount = 3;

// Drift constant of each mode's draw-order value, in the body's constant pool.
constexpr u32 drift_of(u32 self) {
    return self == 0x8c0b769e ? 0x8c0b7780
         : self == 0x8c0b7790 ? 0x8c0b7878
         : self == 0x8c0b7888 ? 0x8c0b7968
                              : 0x8c0b7a34;
}

// Modes 0 to 3. Pushes pr, then a 20-byte frame: +0 T, +4 the AfterimageRecord P, +8 the
// object O, +12 the fighter F, +16 the fade loop's layer (mode 3).
template <u32 kSelf>
void still_object(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kFades = kSelf == 0x8c0b7978;
    constexpr bool kOddFrames = kSelf == 0x8c0b7790;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x14: goto have_record;
    case kSelf + 0x24: goto deleted;
    case kSelf + 0x34: goto have_fighter;
    case kSelf + 0x44: goto fade;
    case kSelf + 0x54: goto adjusted;
    case kSelf + 0x64: goto registered;
    case kSelf + 0x74: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15], r[4]);
    f.call(0x8c079830, fn_8c079830, kSelf + 0x14);
have_record:
    f.st32(r[15] + 4, r[0]);
    if (f.ld8(r[0] + kFlags) & kHold) goto end_object;
    r[1] = f.ld32(f.ld32(r[15]) + task::kData);
    f.st32(r[15] + 8, r[1]);
    if ((f.ld16(r[1] + kLifetime266) & 0xffff) == 0) goto end_object;
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, kSelf + 0x34);
have_fighter:
    f.st32(r[15] + 12, r[0]);
    r[1] = f.ld32(r[15] + 8);
    if ((f.ld32(r[0] + actor::kStateFlags270) & kPausedFlags) == 0) {
        f.st16(r[1] + kLifetime266, f.ld16(r[1] + kLifetime266) - 1);
        f.fld(2, r[1] + kDrawOrder);
        f.fld(3, drift_of(kSelf));
        fpu::fadd(ctx, 3, 2);
        f.fst(2, r[1] + kDrawOrder);
        if (kFades) {
            f.st32(r[15] + 16, 0);
        fade:
            r[1] = f.ld32(r[15] + 8) + actor::kSpriteLayers + kLayerSize * f.ld32(r[15] + 16) +
                   kLayerFade;
            f.st8(r[1], f.ld8(r[1]) - kFadeStep);
            f.st32(r[15] + 16, f.ld32(r[15] + 16) + 1);
            if (f.ld32(r[15] + 16) < kLayerCount) {
                f.loop_head(kSelf + 0x44);
                goto fade;
            }
            r[1] = f.ld32(r[15] + 8);
        }
    }
    for (u32 k = 0; k < kLayerCount; ++k)
        f.st8(r[1] + actor::kSpriteLayers + kLayerSize * k + kLayerFrameByte, 0);
    r[4] = r[1];
    f.call(kStageAdjust, fn_8c087caa, kSelf + 0x54);
adjusted:
    if (kOddFrames && (f.ld16(f.ld32(r[15] + 4) + kTrailCount) & 1) == 0) goto done;
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c08d898, fn_8c08d898, kSelf + 0x64);
registered:
    if (f.ld8(f.ld32(r[15] + 4) + kFlags) & kCopyBoxes) {
        r[4] = f.ld32(r[15] + 8);
        f.call(0x8c0b1804, fn_8c0b1804, kSelf + 0x74);
    }
    goto done;
end_object:
    r[4] = f.ld32(r[15]);
    f.call(0x8c079a54, fn_8c079a54, kSelf + 0x24);
deleted:
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b769e) { still_object<0x8c0b769e>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b7790) { still_object<0x8c0b7790>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b7888) { still_object<0x8c0b7888>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b7978) { still_object<0x8c0b7978>(ctx, mem, resume_pc); }

// The trail follower. Pushes pr, then a 28-byte frame: +0 the stack word of the effect calls,
// +4 T, +8 P, +12 O, +16 F, +20 the cursor (u16), +24 the layer of the effect loop.
TAVUN_FUNCTION(fn_8c0b7cd4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b7cd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b7cd4: goto entry;
    case 0x8c0b7ce8: goto have_record;
    case 0x8c0b7cf8: goto deleted;
    case 0x8c0b7d08: goto have_fighter;
    case 0x8c0b7d18: goto requested;
    case 0x8c0b7d28: goto stepped;
    case 0x8c0b7d38: goto layer;
    case 0x8c0b7d48: goto layer_done;
    case 0x8c0b7d58: goto adjusted;
    case 0x8c0b7d68: goto registered;
    case 0x8c0b7d78: goto dispatched;
    case 0x8c0b7d88: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 28;
    f.st32(r[15] + 4, r[4]);
    f.call(0x8c079830, fn_8c079830, 0x8c0b7ce8);
have_record:
    f.st32(r[15] + 8, r[0]);
    if (f.ld8(r[0] + kFlags) & kHold) {
        f.st16(r[0] + kSpawnCount, f.ld16(r[0] + kSpawnCount) - 1);
        r[4] = f.ld32(r[15] + 4);
        f.call(0x8c079a54, fn_8c079a54, 0x8c0b7cf8);
        goto deleted;
    }
    r[1] = f.ld32(f.ld32(r[15] + 4) + task::kData);
    f.st32(r[15] + 12, r[1]);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0b7d08);
have_fighter:
    f.st32(r[15] + 16, r[0]);
    r[1] = f.ld32(r[15] + 12);
    f.st32(r[1] + actor::kStateFlags270, f.ld32(r[1] + actor::kStateFlags270) & ~kPausedFlags);
    if (f.ld32(r[0] + actor::kStateFlags270) & kPausedFlags) {
        f.st32(r[1] + actor::kStateFlags270, f.ld32(r[1] + actor::kStateFlags270) | kPausedFlags);
        goto step_animation;
    }
    f.st16(r[15] + 20, f.ld16(r[1] + kTrailCursor));
    r[2] = f.ld32(r[15] + 8) + kTrail + kEntrySize * s32(s16(f.ld16(r[15] + 20)));
    f.st16(r[1] + 0, f.ld16(r[2] + kEntryX));
    f.st16(r[1] + 2, f.ld16(r[2] + kEntryY));
    f.st8(r[1] + actor::kFacing, f.ld8(r[2] + kEntryFacing));
    f.st32(r[1] + actor::kStateFlags270, f.ld32(r[2] + kEntryStateFlags));
    if ((f.ld16(r[1] + kAnimationNumber) & 0xffff) != (f.ld16(r[2] + kEntryAnimation) & 0xffff)) {
        r[4] = f.ld16(r[2] + kEntryAnimation) & 0xffff;
        r[5] = r[1] + actor::kAnimationState;
        f.call(0x8c0825e4, fn_8c0825e4, 0x8c0b7d18);
    }
requested:
    r[1] = s32(s16(f.ld16(r[15] + 20))) + 1;
    if (s32(r[1]) >= s32(kTrailLength)) r[1] = 0;
    f.st16(f.ld32(r[15] + 12) + kTrailCursor, r[1]);
step_animation:
    r[4] = f.ld32(r[15] + 12);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c082616, fn_8c082616, 0x8c0b7d28);
stepped:
    f.st32(r[15] + 24, 0);
layer:
    r[4] = 3;
    r[5] = 0;
    r[6] = 0;
    r[7] = 0;
    f.st32(r[15], f.ld32(r[15] + 12) + actor::kSpriteLayers + kLayerSize * f.ld32(r[15] + 24) +
                      kLayerEffectBlock);
    f.call(0x8c084e28, fn_8c084e28, 0x8c0b7d48);
layer_done:
    f.st32(r[15] + 24, f.ld32(r[15] + 24) + 1);
    if (f.ld32(r[15] + 24) < kLayerCount) {
        f.loop_head(0x8c0b7d38);
        goto layer;
    }
    r[4] = f.ld32(r[15] + 12);
    f.call(kStageAdjust, fn_8c087caa, 0x8c0b7d58);
adjusted:
    r[4] = f.ld32(r[15] + 12);
    f.call(0x8c08d898, fn_8c08d898, 0x8c0b7d68);
registered:
    r[4] = f.ld32(r[15] + 12);
    f.call(0x8c0b1ab4, fn_8c0b1ab4, 0x8c0b7d78);
dispatched:
    if (f.ld8(f.ld32(r[15] + 8) + kFlags) & kCopyBoxes) {
        r[4] = f.ld32(r[15] + 12);
        f.call(0x8c0b1804, fn_8c0b1804, 0x8c0b7d88);
    }
deleted:
done:
    r[15] += 28;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b769e, fn_8c0b769e, 0x8c0b7790),
    TAVUN_ROW(0x8c0b7790, fn_8c0b7790, 0x8c0b7888),
    TAVUN_ROW(0x8c0b7888, fn_8c0b7888, 0x8c0b7978),
    TAVUN_ROW(0x8c0b7978, fn_8c0b7978, 0x8c0b7a9c),
    TAVUN_ROW(0x8c0b7cd4, fn_8c0b7cd4, 0x8c0b7ec8),
};

}  // namespace orvex::gen
