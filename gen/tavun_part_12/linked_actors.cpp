// Linked actors: companions a fighter brings into the fight, each a pair of tasks (a control
// task and the actor's own task running its action script) entered at one index of the side's
// child and parent context arrays.
#include "gen/tavun_part_12/linked_actors.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/linked_actors.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/actor_init.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace la = linked_actors;
// The context-array searches of the parent and child context module.
constexpr u32 kFreeEntries = 0x8c0d05ce, kFirstFreeEntry = 0x8c0d063c;
constexpr u32 kSpriteObjectInit = 0x8c092c28;
constexpr u32 kFreeHandler = 0x8c0d0ed0, kAttachedHandler = 0x8c0d1064;

u32 side_of(u32 descriptor) { return (descriptor >> 2) & 3; }
u32 slot_of(u32 descriptor) { return (descriptor >> 4) & 3; }
u32 kind_at(u32 char_id, u32 j) { return la::kTable + char_id * 4 + j * 2; }
}  // namespace

// r4 = char_id, r5 = j (low byte). Pushes pr.
TAVUN_FUNCTION(fn_8c0d06a6) {
    constexpr u32 kLoaded = 0x8c0d06ce;
    Fn f(ctx, mem, resume_pc, 0x8c0d06a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d06a6: goto entry;
    case kLoaded: goto loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld8(kind_at(r[4], r[5] & 0xff));
    if ((r[1] & 0xff) == la::kNoKind) {
        r[0] = 1;
        goto done;
    }
    r[4] = r[1] & 0xff;
    f.call(0x8c0bdc70, fn_8c0bdc70, kLoaded);
loaded:
    r[0] = r[0] != 0 ? 1 : 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r4 = fighter task T. Pushes r14 (T), r13 (the record whose row is read), r12 (j) and pr.
TAVUN_FUNCTION(fn_8c0d0714) {
    constexpr u32 kLoop = 0x8c0d072a, kCreated = 0x8c0d0752, kCounted = 0x8c0d07b4;
    Fn f(ctx, mem, resume_pc, 0x8c0d0714);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0714: goto entry;
    case kLoop: goto loop;
    case kCreated: goto created;
    case kCounted: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    r[12] = 0;
loop:
    if (s32(r[12]) >= 2) goto done;
    r[5] = f.ld8(kind_at(f.ld16(r[13] + actor::kCharId) & 0xffff, r[12]));
    if ((r[5] & 0xff) == la::kNoKind) goto next;
    r[4] = r[14];
    r[6] = 0;
    r[7] = 0;
    f.call(0x8c0d08ce, fn_8c0d08ce, kCreated);
created:
    if (r[0] == 0) goto next;
    r[13] = f.ld32(r[0] + task::kData);
    f.st16(r[13] + actor::kRequestedActionF0, 0);
    r[1] = f.ld8(kind_at(f.ld16(r[13] + actor::kCharId) & 0xffff, r[12]) + 1);
    f.st8(r[13] + actor::kDepthSelector, r[1] != 0 ? 1 : 2);
    r[4] = f.ld32(r[13] + actor::kDescriptor);
    r[5] = f.ld8(r[13] + actor::kDepthSelector);
    f.call(0x8c08d170, fn_8c08d170, kCounted);
counted:
    f.st32(r[13] + actor::kDepth, fpu::bits(ctx.fr[0]));
next:
    r[12] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r4 = fighter task T. Pushes r14 (the side's PlayerRecord), r13 (i), r12 (slot*2 + 2) and pr.
TAVUN_FUNCTION(fn_8c0d07dc) {
    constexpr u32 kLoop = 0x8c0d0806, kChildDeleted = 0x8c0d0822, kParentDeleted = 0x8c0d0842;
    Fn f(ctx, mem, resume_pc, 0x8c0d07dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d07dc: goto entry;
    case kLoop: goto loop;
    case kChildDeleted: goto child_deleted;
    case kParentDeleted: goto parent_deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[1] = f.ld32(f.ld32(r[4] + task::kData) + actor::kDescriptor);
    r[14] = player::record(side_of(r[1]));
    r[13] = slot_of(r[1]) * 2;
    r[12] = r[13] + 2;
loop:
    if (s32(r[13]) >= s32(r[12])) goto done;
    r[4] = f.ld32(r[14] + la::kChildContext + 4 * r[13]);
    if (r[4] != 0) {
        f.call(0x8c079a54, fn_8c079a54, kChildDeleted);
        goto child_deleted;
    }
    goto parent;
child_deleted:
    f.st32(r[14] + la::kChildContext + 4 * r[13], 0);
parent:
    r[4] = f.ld32(r[14] + la::kParentContext + 4 * r[13]);
    if (r[4] != 0) {
        f.call(0x8c079a54, fn_8c079a54, kParentDeleted);
        goto parent_deleted;
    }
    goto next;
parent_deleted:
    f.st32(r[14] + la::kParentContext + 4 * r[13], 0);
next:
    r[13] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r4 = fighter task T. Pushes r14 (T) and pr.
TAVUN_FUNCTION(fn_8c0d08b4) {
    constexpr u32 kRemoved = 0x8c0d08c0, kCreated = 0x8c0d08c6;
    Fn f(ctx, mem, resume_pc, 0x8c0d08b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d08b4: goto entry;
    case kRemoved: goto removed;
    case kCreated: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0d07dc, fn_8c0d07dc, kRemoved);
removed:
    r[4] = r[14];
    f.call(0x8c0d0714, fn_8c0d0714, kCreated);
created:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// One linked actor of kind r5 for fighter task r4, moved by (r6, r7). Pushes r14 (T), r13 (the
// fighter's record P), r12 (the control task C), r11 (the own task B) and pr; a 24-byte frame:
// +0 the create's stacked user word, +4 kind, +8 dx, +12 dy, +16 the flag byte, +20 i. When the
// own task cannot be created, the control task is deleted and its child entry cleared.
TAVUN_FUNCTION(fn_8c0d08ce) {
    constexpr u32 kCounted = 0x8c0d0904, kContext = 0x8c0d0920, kControl = 0x8c0d095a,
                  kIndexed = 0x8c0d096a, kOwn = 0x8c0d09b6, kDropped = 0x8c0d09c6,
                  kInitialised = 0x8c0d0a1e;
    Fn f(ctx, mem, resume_pc, 0x8c0d08ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d08ce: goto entry;
    case kCounted: goto counted;
    case kContext: goto context;
    case kControl: goto control;
    case kIndexed: goto indexed;
    case kOwn: goto own;
    case kDropped: goto dropped;
    case kInitialised: goto initialised;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 24;
    r[14] = r[4];
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    f.st32(r[15] + 12, r[7]);
    r[13] = f.ld32(r[14] + task::kData);
    f.st8(r[15] + 16, 0);
    r[4] = f.ld32(r[13] + actor::kDescriptor);
    f.call(kFreeEntries, fn_8c0d05ce, kCounted);
counted:
    if ((r[0] & 0xffff) == 0) {
        r[0] = 0;
        goto done;
    }
    r[4] = side_of(f.ld32(r[13] + actor::kDescriptor));
    f.call(0x8c0a374a, fn_8c0a374a, kContext);
context:
    if (r[0] != 0 &&
        s32(f.ld8(r[0] + 4 + slot_of(f.ld32(r[13] + actor::kDescriptor)))) == s32(la::kFlaggedMode))
        f.st8(r[15] + 16, 1);
    r[4] = f.ld8(r[15] + 16) != 0 ? kAttachedHandler : kFreeHandler;
    r[5] = la::kControlName;
    r[6] = f.ld32(la::kChildLists + 4 * side_of(f.ld32(r[13] + actor::kDescriptor)));
    r[7] = actor::kRecordSize;
    f.st32(r[15], r[14]);
    f.call(0x8c079918, fn_8c079918, kControl);
control:
    r[12] = r[0];
    if (r[12] == 0) goto done;
    r[4] = f.ld32(r[13] + actor::kDescriptor);
    f.call(kFirstFreeEntry, fn_8c0d063c, kIndexed);
indexed:
    f.st32(r[15] + 20, r[0]);
    r[1] = f.ld32(r[13] + actor::kDescriptor);
    f.st32(la::child_entry(side_of(r[1]), f.ld32(r[15] + 20)), r[12]);
    r[2] = f.ld32(r[12] + task::kData);
    f.st32(r[2] + actor::kDescriptor, (f.ld8(r[13] + actor::kDescriptor) & 0xff) | 0x8000);
    f.st8(r[2] + actor::kSel5f1, f.ld32(r[15] + 20));
    r[4] = 0x8c096074;
    r[5] = la::kOwnName;
    r[6] = f.ld32(la::kParentLists + 4 * side_of(f.ld32(r[13] + actor::kDescriptor)));
    r[7] = actor::kRecordSize;
    f.st32(r[15], r[14]);
    f.call(0x8c079918, fn_8c079918, kOwn);
own:
    r[11] = r[0];
    if (r[11] == 0) {
        r[4] = r[12];
        f.call(0x8c079a54, fn_8c079a54, kDropped);
        goto dropped;
    }
    r[1] = f.ld32(r[13] + actor::kDescriptor);
    f.st32(la::parent_entry(side_of(r[1]), f.ld32(r[15] + 20)), r[11]);
    r[2] = f.ld32(r[11] + task::kData);
    f.st32(r[2] + actor::kObjectTask, r[11]);
    f.st16(r[2] + actor::kCharId, f.ld32(r[15] + 4) & 0xff);
    f.st8(r[2] + actor::kSel5f1, f.ld32(r[15] + 20));
    r[4] = r[11];
    r[5] = r[14];
    f.call(0x8c0d0b04, fn_8c0d0b04, kInitialised);
    goto initialised;
dropped:
    r[1] = f.ld32(r[13] + actor::kDescriptor);
    f.st32(la::child_entry(side_of(r[1]), f.ld32(r[15] + 20)), 0);
    r[0] = 0;
    goto done;
initialised:
    r[2] = f.ld32(r[11] + task::kData);
    f.st16(r[2] + actor::kSignalF2, f.ld8(r[15] + 16) != 0 ? la::kFlaggedSignal : 0);
    f.st16(r[2] + actor::kX, f.ld16(r[2] + actor::kX) + f.ld32(r[15] + 8));
    f.st16(r[2] + actor::kY, f.ld16(r[2] + actor::kY) + f.ld32(r[15] + 12));
    r[0] = r[11];
done:
    r[15] += 24;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r4 = own task B, r5 = fighter task T. Pushes r14 (the linked actor's record L), r13 (the
// fighter's record P), r12 (the layer index) and pr.
TAVUN_FUNCTION(fn_8c0d0b04) {
    constexpr u32 kReset = 0x8c0d0b2a, kSpriteReset = 0x8c0d0b8a, kCharData = 0x8c0d0b96,
                  kLayerLoop = 0x8c0d0ba8, kLayerCopied = 0x8c0d0bbc;
    Fn f(ctx, mem, resume_pc, 0x8c0d0b04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0b04: goto entry;
    case kReset: goto reset;
    case kSpriteReset: goto sprite_reset;
    case kCharData: goto char_data;
    case kLayerLoop: goto layer_loop;
    case kLayerCopied: goto layer_copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + task::kData);
    r[13] = f.ld32(r[5] + task::kData);
    r[4] = (f.ld8(r[13] + actor::kDescriptor) & 0xff) | 0x8000;
    r[5] = f.ld16(r[14] + actor::kCharId);
    r[6] = r[14];
    f.call(0x8c07961e, fn_8c07961e, kReset);
reset:
    f.st32(r[14] + actor::kScaleX, f.ld32(r[13] + actor::kScaleX));
    f.st32(r[14] + actor::kScaleY, f.ld32(r[13] + actor::kScaleY));
    f.st16(r[14] + la::kLinkWord5ec, 0);
    f.st16(r[14] + la::kLinkWord5ee, 0);
    f.st8(r[14] + actor::kFacing, f.ld8(r[13] + actor::kFacing));
    f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) | 0x3c);
    f.st16(r[14] + actor::kX, f.ld16(r[13] + actor::kX));
    f.st16(r[14] + actor::kY, f.ld16(r[13] + actor::kY));
    f.st32(r[14] + actor::kFractionX, 0);
    f.st32(r[14] + actor::kFractionY, 0);
    ctx.fr[0] = fpu::from_bits(f.ld32(r[13] + actor::kDepth));
    ctx.fr[1] = fpu::from_bits(f.ld32(la::kDepthOffset));
    fpu::fadd(ctx, 1, 0);
    f.st32(r[14] + actor::kDepth, fpu::bits(ctx.fr[0]));
    r[4] = r[14] + la::kSpriteObject;
    f.call(kSpriteObjectInit, fn_8c092c28, kSpriteReset);
sprite_reset:
    r[4] = f.ld16(r[14] + actor::kCharId);
    f.call(0x8c0bca62, fn_8c0bca62, kCharData);
char_data:
    f.st32(r[14] + la::kSpriteObject, r[0]);
    f.st32(r[14] + la::kSpriteTextureSet, la::kTextureSet);
    r[12] = 0;
layer_loop:
    if (s32(r[12]) >= 3) goto done;
    r[4] = r[14] + actor::kSpriteLayers + la::kLayerSize * r[12];
    r[5] = r[13] + actor::kSpriteLayers + la::kLayerSize * r[12];
    f.call(0x8c08daae, fn_8c08daae, kLayerCopied);
layer_copied:
    r[12] += 1;
    f.loop_head(kLayerLoop);
    goto layer_loop;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d06a6, fn_8c0d06a6, 0x8c0d0714),
    TAVUN_ROW(0x8c0d0714, fn_8c0d0714, 0x8c0d07dc),
    TAVUN_ROW(0x8c0d07dc, fn_8c0d07dc, 0x8c0d08b4),
    TAVUN_ROW(0x8c0d08b4, fn_8c0d08b4, 0x8c0d08ce),
    TAVUN_ROW(0x8c0d08ce, fn_8c0d08ce, 0x8c0d0b04),
    TAVUN_ROW(0x8c0d0b04, fn_8c0d0b04, 0x8c0d0c60),
};

}  // namespace orvex::gen
