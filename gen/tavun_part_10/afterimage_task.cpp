// The afterimage task's frame step. Every frame it shifts the whole trail by the scene's
// position shift and, unless the fighter is paused, records the fighter into the trail; while
// the fighter's action asks for afterimages it spawns an object every spawn_interval frames and
// makes the object's ActorRecord a copy of the fighter's current look.
#include "gen/tavun_part_10/afterimage_task.h"

#include "gen/records/actor.h"
#include "gen/records/afterimage.h"
#include "gen/records/animation.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/actor_init.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/layer_effects.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/contact_state.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace afterimage;

constexpr u32 kShiftX = animation::kWorldShiftX;  // i16 x, then i16 y
constexpr u32 kLayerSize = 40;
constexpr u32 kLayerEffectBlock = 24;  // the effect block of a sprite layer
constexpr u32 kBoxSize = 10;
constexpr u32 kCopiedBoxes = 4;

// Object handler of each mode.
constexpr u32 kObjectHandlers[kModeCount] = {0x8c0b769e, 0x8c0b7790, 0x8c0b7888, 0x8c0b7978,
                                             0x8c0b7cd4};

// The effect given to each sprite layer of a new object, by mode: r4 to r7.
struct LayerEffect {
    u32 kind, r5, r6, r7;
};
constexpr LayerEffect kLayerEffects[kModeCount] = {
    {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {9, 0xffff, 0x1000, 0}, {3, 0, 0, 0},
};

// Cell +0x28e of a new object by cell_mode.
constexpr u32 kCellValues[] = {0, 1, 30};

// Frame words (after r8 and pr are pushed and r15 lowered by 32).
constexpr u32 kStackArg = 0;   // the callees' first stack word
constexpr u32 kTask = 4;       // the afterimage task
constexpr u32 kRecord = 8;     // its AfterimageRecord (also in r8)
constexpr u32 kFighter = 12;   // the fighter's ActorRecord
constexpr u32 kNewTask = 16;   // the object's TaskRecord, 0 when none this frame
constexpr u32 kObject = 20;    // the object's ActorRecord
constexpr u32 kCounter = 24;   // trail entry, then sprite layer
constexpr u32 kModeWord = 28;  // mode at the spawn

// The fighter's collision boxes 0-3 and box state into the object (with copy_boxes).
void copy_boxes(Fn& f, u32 object, u32 fighter) {
    for (u32 i = 0; i < kCopiedBoxes; ++i) {
        const u32 b = object + actor::kCollisionBoxes + kBoxSize * i;
        const u32 c = fighter + actor::kCollisionBoxes + kBoxSize * i;
        f.st8(b + 4, f.ld8(c + 4));
        f.st8(b + 5, f.ld8(c + 5));
        f.st8(b + 6, f.ld8(c + 6));
        f.st8(b + 5, f.ld8(c + 5));
        f.st16(b + 0, f.ld16(c + 0));
        f.st16(b + 2, f.ld16(c + 2));
        f.st8(b + 7, f.ld8(c + 7));
        f.st8(b + 8, f.ld8(c + 8));
    }
    const u32 a = object;
    f.st8(a + actor::kActiveBoxMask, f.ld8(a + 0x285) & 0x3f);
    f.st8(a + actor::kActiveBoxMask, f.ld8(a + actor::kActiveBoxMask) | (f.ld8(a + 0x283) & 0xc0));
    f.st8(a + actor::kBoxBits3a1, (f.ld8(a + 0x283) & 0xff) >> 6);
    f.st8(a + actor::kBoxBits3a1,
          f.ld8(a + actor::kBoxBits3a1) | (((f.ld8(a + 0x286) & 0xff) >> 4) & 0x0c));
    f.st8(a + actor::kBoxState3a0, f.ld8(a + 0x280));
    f.st8(a + actor::kBoxBits3a2, f.ld8(a + 0x283) & 0x0f);
    f.st16(a + actor::kBoxFlags3a4, f.ld16(a + actor::kBoxFlags3a4) | 8);
    f.st8(a + actor::kBoxRefresh39f, f.ld8(a + actor::kBoxRefresh39f) | 0x3f);
}

}  // namespace

// Pushes r8 and pr and keeps a 32-byte frame (the words above); r8 holds the AfterimageRecord.
TAVUN_FUNCTION(fn_8c0b6e54) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6e54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6e54: goto entry;
    case 0x8c0b6e6c: goto have_fighter;
    case 0x8c0b6ea0: goto shift;
    case 0x8c0b6f40: goto created;
    case 0x8c0b6f60: goto initialised;
    case 0x8c0b6f70: goto animation_reset;
    case 0x8c0b6fa0: goto counted;
    case 0x8c0b6fc0: goto sprite_filled;
    case 0x8c0b6fd0: goto sprite_words;
    case 0x8c0b6fe4: goto cell_written;
    case 0x8c0b7000: goto boxes_reset;
    case 0x8c0b7060: goto layer;
    case 0x8c0b7080: goto layer_copied;
    case 0x8c0b70a0: goto layer_effect;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 32;
    f.st32(r[15] + kTask, r[4]);
    r[8] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + kRecord, r[8]);
    r[4] = f.ld32(r[8] + kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0b6e6c);
have_fighter:
    r[8] = f.ld32(r[15] + kRecord);
    f.st32(r[15] + kFighter, r[0]);
    if (r[0] == 0) goto done;
    if (f.ld32(r[0] + actor::kActionFlags498) & kHoldClearFlag)
        f.st8(r[8] + kFlags, f.ld8(r[8] + kFlags) & ~kHold);
    f.st32(r[15] + kCounter, 0);
shift:
    r[1] = r[8] + kTrail + kEntrySize * f.ld32(r[15] + kCounter);
    f.st16(r[1] + kEntryX, f.ld16(r[1] + kEntryX) + f.ld16(kShiftX));
    f.st16(r[1] + kEntryY, f.ld16(r[1] + kEntryY) + f.ld16(kShiftX + 2));
    f.st32(r[15] + kCounter, f.ld32(r[15] + kCounter) + 1);
    if (f.ld32(r[15] + kCounter) < kTrailLength) {
        f.loop_head(0x8c0b6ea0);
        goto shift;
    }
    r[2] = f.ld32(r[15] + kFighter);
    if ((f.ld32(r[2] + actor::kStateFlags270) & kPausedFlags) == 0) {
        r[3] = f.ld16(r[8] + kTrailIndex) & 0xffff;
        r[1] = r[8] + kTrail + kEntrySize * r[3];
        f.st16(r[1] + kEntryX, f.ld16(r[2] + 0));
        f.st16(r[1] + kEntryY, f.ld16(r[2] + 2));
        f.st16(r[1] + kEntryAnimation, f.ld16(r[2] + kAnimationNumber));
        f.st8(r[1] + kEntryFacing, f.ld8(r[2] + actor::kFacing));
        f.st32(r[1] + kEntryStateFlags, f.ld32(r[2] + actor::kStateFlags270));
        r[3] += 1;
        if (r[3] > kTrailLength - 1) r[3] = 0;
        f.st16(r[8] + kTrailIndex, r[3]);
        f.st16(r[8] + kTrailCount, f.ld16(r[8] + kTrailCount) + 1);
    }
    if ((f.ld32(r[2] + actor::kActionFlags498) & kSpawnFlag) == 0 &&
        (f.ld32(r[2] + actor::kActionFlags498) & kHoldClearFlag) == 0)
        goto done;
    if (f.ld32(r[2] + actor::kStateFlags270) & kPausedFlags) goto done;
    f.st32(r[15] + kNewTask, 0);
    if ((f.ld16(r[8] + kSpawnTimer) & 0xffff) != 0) goto timer;
    r[1] = f.ld16(r[8] + kMode) & 0xffff;
    f.st32(r[15] + kModeWord, r[1]);
    if (r[1] >= kModeCount) goto timer;
    if (r[1] == kTrailFollowerMode && (f.ld16(r[8] + kSpawnCount) & 0xffff) >= kTrailFollowerLimit)
        goto timer;
    r[4] = kObjectHandlers[r[1]];
    r[5] = kObjectName;
    r[6] = kObjectList;
    r[7] = kObjectSize;
    f.st32(r[15] + kStackArg, f.ld32(r[15] + kTask));
    f.call(0x8c079918, fn_8c079918, 0x8c0b6f40);
created:
    r[8] = f.ld32(r[15] + kRecord);
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) goto timer;
    // The new object's set-up.
    f.st16(r[8] + kSpawnCount, f.ld16(r[8] + kSpawnCount) + 1);
    r[1] = f.ld32(r[0] + task::kData);
    f.st32(r[15] + kObject, r[1]);
    f.st32(r[1] + actor::kObjectTask, r[0]);
    r[2] = f.ld32(r[15] + kFighter);
    r[4] = (f.ld32(r[2] + actor::kDescriptor) & 0x3f) | kObjectClass;
    r[5] = f.ld16(r[2] + actor::kCharId);
    r[6] = r[1];
    f.call(0x8c07961e, fn_8c07961e, 0x8c0b6f60);
initialised:
    r[4] = f.ld32(r[15] + kObject) + actor::kAnimationState;
    f.call(0x8c0823c0, fn_8c0823c0, 0x8c0b6f70);
animation_reset:
    r[1] = f.ld32(r[15] + kObject);
    r[2] = f.ld32(r[15] + kFighter);
    for (u32 i = 0; i < 10; ++i) f.st8(r[1] + kAnimationBytes + i, f.ld8(r[2] + kAnimationBytes + i));
    f.st32(r[1] + actor::kScaleX, f.ld32(r[2] + actor::kScaleX));
    f.st32(r[1] + actor::kScaleY, f.ld32(r[2] + actor::kScaleY));
    f.st8(r[1] + actor::kFacing, f.ld8(r[2] + actor::kFacing));
    f.st32(r[1] + actor::kDescriptorE4, f.ld32(r[2] + actor::kDescriptorE4) & 0x3f);
    f.st32(r[1] + actor::kDescriptorE4, f.ld32(r[1] + actor::kDescriptorE4) | kObjectClass);
    f.st16(r[1] + 0, f.ld16(r[2] + 0));
    f.st16(r[1] + 2, f.ld16(r[2] + 2));
    f.st32(r[1] + actor::kFractionX, 0);
    f.st32(r[1] + actor::kFractionY, 0);
    f.st8(r[1] + kCreationSelector, f.ld32(r[15] + kModeWord) == kTrailFollowerMode ? 1 : 7);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld8(r[1] + kCreationSelector);
    f.call(0x8c08d170, fn_8c08d170, 0x8c0b6fa0);
counted:
    r[1] = f.ld32(r[15] + kObject);
    r[2] = f.ld32(r[15] + kFighter);
    f.fst(0, r[1] + kDrawOrder);
    f.st32(r[1] + actor::kAnchorOffsetX, f.ld32(r[2] + actor::kAnchorOffsetX));
    f.st32(r[1] + actor::kAnchorOffsetY, f.ld32(r[2] + actor::kAnchorOffsetY));
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld16(r[1] + actor::kCharId) & 0xffff;
    r[6] = r[1] + actor::kWord9c;
    r[7] = r[2] + actor::kWord9c;
    f.call(0x8c093e18, fn_8c093e18, 0x8c0b6fc0);
sprite_filled:
    r[4] = f.ld32(r[15] + kObject) + actor::kWord9c;
    r[5] = 0xffffffff;
    r[6] = 0;
    f.call(0x8c0939de, fn_8c0939de, 0x8c0b6fd0);
sprite_words:
    r[1] = f.ld32(r[15] + kObject);
    r[2] = f.ld32(r[15] + kFighter);
    r[8] = f.ld32(r[15] + kRecord);
    f.st8(r[1] + kLayerIndex298, f.ld8(r[2] + kLayerIndex298));
    if (f.ld32(r[15] + kModeWord) == 1)
        f.st8(r[1] + kLayerIndex298, f.ld8(r[1] + kLayerIndex298) + 4);
    r[3] = f.ld16(r[8] + kCellMode) & 0xffff;
    if (r[3] > 2) goto cell_written;
    r[4] = r[1] + actor::kCells28c;
    r[5] = 1;
    r[6] = kCellValues[r[3]];
    f.call(0x8c0cf610, fn_8c0cf610, 0x8c0b6fe4);
cell_written:
    r[4] = f.ld32(r[15] + kObject);
    f.call(0x8c0b18f4, fn_8c0b18f4, 0x8c0b7000);
boxes_reset:
    r[8] = f.ld32(r[15] + kRecord);
    r[1] = f.ld32(r[15] + kObject);
    if (f.ld8(r[8] + kFlags) & kCopyBoxes) copy_boxes(f, r[1], f.ld32(r[15] + kFighter));
    f.st16(r[1] + kLifetime266, f.ld16(r[8] + kLifetime));
    f.st32(r[15] + kCounter, 0);
layer:
    r[1] = kLayerSize * f.ld32(r[15] + kCounter);
    r[4] = f.ld32(r[15] + kObject) + actor::kSpriteLayers + r[1];
    r[5] = f.ld32(r[15] + kFighter) + actor::kSpriteLayers + r[1];
    f.call(0x8c08daae, fn_8c08daae, 0x8c0b7080);
layer_copied: {
    const LayerEffect& e = kLayerEffects[f.ld32(r[15] + kModeWord)];
    r[4] = e.kind;
    r[5] = e.r5;
    r[6] = e.r6;
    r[7] = e.r7;
    f.st32(r[15] + kStackArg, f.ld32(r[15] + kObject) + actor::kSpriteLayers +
                                  kLayerSize * f.ld32(r[15] + kCounter) + kLayerEffectBlock);
    f.call(0x8c084e28, fn_8c084e28, 0x8c0b70a0);
}
layer_effect:
    f.st32(r[15] + kCounter, f.ld32(r[15] + kCounter) + 1);
    if (f.ld32(r[15] + kCounter) < 3) {
        f.loop_head(0x8c0b7060);
        goto layer;
    }
    f.st16(f.ld32(r[15] + kObject) + kTrailCursor, 0);
timer:
    r[8] = f.ld32(r[15] + kRecord);
    r[1] = (f.ld16(r[8] + kSpawnTimer) + 1) & 0xffff;
    f.st16(r[8] + kSpawnTimer, r[1]);
    if ((f.ld16(r[8] + kSpawnTimer) & 0xffff) >= (f.ld16(r[8] + kSpawnInterval) & 0xffff))
        f.st16(r[8] + kSpawnTimer, 0);
done:
    r[15] += 32;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b6e54, fn_8c0b6e54, 0x8c0b769e),
};

}  // namespace orvex::gen
