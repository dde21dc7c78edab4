// The per-object update step. Frame: r8 and pr pushed, 24 bytes reserved: [+20] r4, [+16] the
// actor r5, [+12] the task r6; locals [+4] the owner, u16 [+10] dx, u16 [+8] dy, u16 [+2] the
// pending outcode. Every use of the actor reloads it from [+16]. The screen test runs twice on
// a surviving actor; the second result is dropped (only its inside bits count).
#include "gen/tavun_part_08/script_object_step.h"

#include "gen/records/actor_script.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/animation_choice.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_07/motion_step.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;

namespace {

constexpr u32 kFrameSize = 24;
constexpr u32 kSavedCursor = 20, kSavedActor = 16, kSavedTask = 12;
constexpr u32 kOwnerLocal = 4, kDxLocal = 10, kDyLocal = 8, kPendingLocal = 2;

constexpr u32 kOwnerFlagClasses = 0x1402800;
constexpr u32 kScreenClasses = 0x1e03c00;
constexpr u32 kOwnerHeld = 0x08000000;  // the owner's action_flags_494
constexpr u32 kHeldBits = 0x18000;      // state_flags_270 bits 15-16
constexpr u32 kExitMaskKept = 0x0fff;

constexpr u32 kPostUpdate = 0x8c076808;
constexpr u32 kPendingSubState = 0x8c078f80;
constexpr u32 kEventCursor = 0x8c079230;

// r4 = the actor from the frame.
void actor_arg(Fn& f) { f.r[4] = f.ld32(f.r[15] + kSavedActor); }

}  // namespace

TAVUN_FUNCTION(fn_8c0991be) {
    Fn f(ctx, mem, resume_pc, 0x8c0991be);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0991be: goto entry;
    case 0x8c0991e0: goto owner;
    case 0x8c0991f4: goto animated;
    case 0x8c09924c: goto moved;
    case 0x8c09925c: goto shaken;
    case 0x8c099280: goto screened;
    case 0x8c0992d0: goto screened_again;
    case 0x8c0992dc: goto steps_flushed;
    case 0x8c0992e8: goto events_flushed;
    case 0x8c0992f4: goto registered;
    case 0x8c099300: goto post_updated;
    case 0x8c09930c: goto candidate;
    case 0x8c099318: goto sub_state;
    case 0x8c099324: goto cursor_stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kSavedCursor, r[4]);
    f.st32(r[15] + kSavedActor, r[5]);
    f.st32(r[15] + kSavedTask, r[6]);
    r[1] = f.ld32(r[5] + kDescriptor);
    if ((r[1] & kOwnerFlagClasses) == 0) goto animate;
    actor_arg(f);
    f.call(0x8c096792, fn_8c096792, 0x8c0991e0);
owner:
    f.st32(r[15] + kOwnerLocal, r[0]);
    r[1] = f.ld32(r[0] + kActionFlags494);
    actor_arg(f);
    r[2] = f.ld32(r[4] + kStateFlags270);
    r[2] = (r[1] & kOwnerHeld) ? (r[2] | kHeldBits) : (r[2] & ~kHeldBits);
    f.st32(r[4] + kStateFlags270, r[2]);
animate:
    actor_arg(f);
    r[5] = f.ld32(r[15] + kSavedTask);
    f.call(0x8c082616, fn_8c082616, 0x8c0991f4);
animated:
    actor_arg(f);
    r[1] = f.ld16(r[4] + kX) - f.ld16(r[4] + kLastX434);
    f.st16(r[15] + kDxLocal, r[1]);
    r[2] = f.ld16(r[4] + kY) - f.ld16(r[4] + kLastY436);
    f.st16(r[15] + kDyLocal, r[2]);
    r[1] = f.ld16(r[4] + kMovedX430) + f.ld16(r[15] + kDxLocal);
    f.st16(r[4] + kMovedX430, r[1]);
    r[2] = f.ld16(r[4] + kMovedY432) + f.ld16(r[15] + kDyLocal);
    f.st16(r[4] + kMovedY432, r[2]);
    r[5] = r[4] + kAnimationState;
    r[6] = f.ld8(r[4] + kFacing);
    f.call(0x8c0844fc, fn_8c0844fc, 0x8c09924c);
moved:
    actor_arg(f);
    r[4] += kShake;
    f.call(0x8c084a34, fn_8c084a34, 0x8c09925c);
shaken:
    actor_arg(f);
    r[1] = f.ld32(r[4] + kDescriptor);
    if ((r[1] & kScreenClasses) == 0) {
        r[0] = 0;
        goto outcode;
    }
    f.call(0x8c0965a4, fn_8c0965a4, 0x8c099280);
screened:
    actor_arg(f);
outcode:
    f.st16(r[4] + kOutcode43a, r[0]);
    r[1] = f.ld16(r[4] + kExitMask42e) & kExitMaskKept;
    f.st16(r[4] + kExitMask42e, r[1]);
    r[2] = f.ld16(r[4] + kOutcode43a) & ~f.ld16(r[4] + kExitMask42e);
    f.st16(r[15] + kPendingLocal, r[2]);
    if ((f.ld16(r[15] + kPendingLocal) & 0xffff) != 0) {
        r[0] = (f.ld16(r[4] + kSignalF2) & 0xffff) == kNoSignal ? kResultEnd : 0;
        goto done;
    }
    f.call(0x8c0965a4, fn_8c0965a4, 0x8c0992d0);
screened_again:
    actor_arg(f);
    f.call(0x8c0824b8, fn_8c0824b8, 0x8c0992dc);
steps_flushed:
    actor_arg(f);
    f.call(0x8c08258c, fn_8c08258c, 0x8c0992e8);
events_flushed:
    actor_arg(f);
    f.call(0x8c08d898, fn_8c08d898, 0x8c0992f4);
registered:
    actor_arg(f);
    f.call(kPostUpdate, fn_8c076808, 0x8c099300);
post_updated:
    actor_arg(f);
    f.call(0x8c0b1804, fn_8c0b1804, 0x8c09930c);
candidate:
    actor_arg(f);
    f.call(kPendingSubState, fn_8c078f80, 0x8c099318);
sub_state:
    actor_arg(f);
    f.call(kEventCursor, fn_8c079230, 0x8c099324);
cursor_stepped:
    r[0] = 0;
done:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0991be, fn_8c0991be, 0x8c0993b6),
};

}  // namespace orvex::gen
