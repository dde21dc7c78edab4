// The two frame steps around an effect's program and the wait operations of the program. The
// steps keep the actor (and task) in their frame across the calls; the operations answer a
// step code in r0: 0x80 stays on the same op next frame, k moves k bytes on at once.
#include "gen/tavun_part_11/effect_frame_ops.h"

#include "gen/records/a029.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_07/motion_step.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

// The owner actor of an effect: own task, its user word (the owner task), that task's data.
u32 owner_actor(Fn& f, u32 effect) {
    const u32 own = f.ld32(effect + kEffectTask);
    const u32 owner_task = f.ld32(own + task::kUser);
    return f.ld32(owner_task + task::kData);
}

bool busy(Fn& f, u32 actor) { return (f.ld32(actor + actor::kStateFlags270) & kEffectBusyMask) != 0; }

}  // namespace

// Animation step: frame [r15] task, [r15 + 4] actor, then pr.
TAVUN_FUNCTION(fn_8c0bf42c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf42c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf42c: goto entry;
    case 0x8c0bf438: goto animated;
    case 0x8c0bf444: goto changed;
    case 0x8c0bf450: goto moved;
    case 0x8c0bf45c: goto counted;
    case 0x8c0bf468: goto flushed;
    case 0x8c0bf474: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    f.push(r[6]);
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15]);
    f.call(0x8c082712, fn_8c082712, 0x8c0bf438);
animated:
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15]);
    f.call(0x8c082616, fn_8c082616, 0x8c0bf444);
changed:
    r[4] = f.ld32(r[15] + 4);
    r[5] = r[4] + kAnimRecord;
    r[6] = f.ld8(r[4] + actor::kFacing);
    f.call(0x8c0844fc, fn_8c0844fc, 0x8c0bf450);
moved:
    r[4] = f.ld32(r[15] + 4) + actor::kShake;
    f.call(0x8c084a34, fn_8c084a34, 0x8c0bf45c);
counted:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0824b8, fn_8c0824b8, 0x8c0bf468);
flushed:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c08258c, fn_8c08258c, 0x8c0bf474);
done:
    r[0] = kStepStay;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Object step: frame [r15] actor, then pr.
TAVUN_FUNCTION(fn_8c0bf4ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf4ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf4ac: goto entry;
    case 0x8c0bf4b6: goto listed;
    case 0x8c0bf4c0: goto updated;
    case 0x8c0bf4ca: goto candidate;
    case 0x8c0bf4d4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    r[4] = f.ld32(r[15]);
    f.call(0x8c08d898, fn_8c08d898, 0x8c0bf4b6);
listed:
    r[4] = f.ld32(r[15]);
    f.call(0x8c076808, fn_8c076808, 0x8c0bf4c0);
updated:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1804, fn_8c0b1804, 0x8c0bf4ca);
candidate:
    r[4] = f.ld32(r[15]);
    f.call(0x8c078f80, fn_8c078f80, 0x8c0bf4d4);
done:
    r[0] = kStepStay;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Stay while busy, then move past the op and end the frame.
TAVUN_FUNCTION(fn_8c0bf4f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf4f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf4f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = busy(f, r[5]) ? kStepStay : kStepStay | 1;
    return f.rts();
}

// Request the animation numbered by the unsigned operand byte.
TAVUN_FUNCTION(fn_8c0bf52c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf52c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf52c: goto entry;
    case 0x8c0bf540: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld8(r[4]) & 0xff;
    r[5] += kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0bf540);
done:
    r[0] = 2;
    ctx.pr = f.pop();
    return f.rts();
}

// Stay while busy or while the animation runs; frame [r15] actor, then pr.
TAVUN_FUNCTION(fn_8c0bf564) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf564);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf564: goto entry;
    case 0x8c0bf584: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    if (busy(f, f.ld32(r[15]))) {
        r[0] = kStepStay;
        goto done;
    }
    r[4] = f.ld32(r[15]) + kAnimRecord;
    f.call(0x8c083904, fn_8c083904, 0x8c0bf584);
tested:
    r[0] = r[0] == 0 ? kStepStay : 1;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Stay until the owner's action flag 0x20 is set.
TAVUN_FUNCTION(fn_8c0bf5c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf5c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf5c4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = owner_actor(f, r[5]);
    r[0] = (f.ld32(r[1] + actor::kActionFlags498) & kOwnerActionFlag) ? 1 : kStepStay;
    return f.rts();
}

// Stay until the owner's animation shows its mark.
TAVUN_FUNCTION(fn_8c0bf600) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf600);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf600: goto entry;
    case 0x8c0bf620: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = owner_actor(f, r[5]) + kAnimRecord;
    f.call(0x8c08392a, fn_8c08392a, 0x8c0bf620);
tested:
    r[0] = r[0] != 0 ? 1 : kStepStay;
    ctx.pr = f.pop();
    return f.rts();
}

// countdown_266 = the unsigned operand byte.
TAVUN_FUNCTION(fn_8c0bfd30) {
    Fn f(ctx, mem, resume_pc, 0x8c0bfd30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bfd30: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + kCountdown266, f.ld8(r[4]) & 0xff);
    r[0] = 2;
    return f.rts();
}

// countdown_266 - 1: stay while the new value is not negative.
TAVUN_FUNCTION(fn_8c0bfe20) {
    Fn f(ctx, mem, resume_pc, 0x8c0bfe20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bfe20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[5] + kCountdown266) - 1;
    f.st16(r[5] + kCountdown266, r[1]);
    r[0] = s16(r[1]) >= 0 ? kStepStay : 1;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bf42c, fn_8c0bf42c, 0x8c0bf484),
    TAVUN_ROW(0x8c0bf4ac, fn_8c0bf4ac, 0x8c0bf4de),
    TAVUN_ROW(0x8c0bf4f8, fn_8c0bf4f8, 0x8c0bf51a),
    TAVUN_ROW(0x8c0bf52c, fn_8c0bf52c, 0x8c0bf554),
    TAVUN_ROW(0x8c0bf564, fn_8c0bf564, 0x8c0bf5ac),
    TAVUN_ROW(0x8c0bf5c4, fn_8c0bf5c4, 0x8c0bf5f4),
    TAVUN_ROW(0x8c0bf600, fn_8c0bf600, 0x8c0bf63e),
    TAVUN_ROW(0x8c0bfd30, fn_8c0bfd30, 0x8c0bfd4a),
    TAVUN_ROW(0x8c0bfe20, fn_8c0bfe20, 0x8c0bfe4a),
};

}  // namespace orvex::gen
