// Facing, owner, anchor and state tests and motion steps. None has a first-pass gate. The owner
// and the fighters are not tested for absence (none: their fields are read near 0, as the game
// does); the signals go to the acting actor.
#include "gen/tavun_part_09/script_anchor_tests.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/approach.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kFacingForward = 0x02;
constexpr u32 kActionChanged = 0x20;     // action_flags_498 of the owner
constexpr u32 kFighterStates = 0x6000;   // state_flags_48c

// The motion routines' arguments: r4 = the saved actor, r5 = the saved task.
void motion_arguments(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    r[4] = r[2];
    r[5] = f.ld32(r[15] + kFrameTask);
}

}  // namespace

TAVUN_FUNCTION(fn_8c09cc42) {
    Fn f(ctx, mem, resume_pc, 0x8c09cc42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09cc42: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    operand_at(f, 0);
    r[1] &= 0xffff;
    if (r[1] == 0) {
        f.st8(r[2] + kFacing, f.ld8(r[2] + kFacing) | kFacingForward);
    } else if (r[1] == 1) {
        f.st8(r[2] + kFacing, f.ld8(r[2] + kFacing) & ~kFacingForward);
    }
    r[0] = 1;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09cc98) {
    Fn f(ctx, mem, resume_pc, 0x8c09cc98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09cc98: goto entry;
    case 0x8c09ccb0: goto owner;
    case 0x8c09cce8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09ccb0);
owner:
    if ((f.ld32(r[0] + kActionFlags498) & kActionChanged) == 0) goto done;
    r[5] = f.ld16(r[0] + kActionId) & 0xffff;
    operand_at(f, 1);
    if (r[5] != (r[1] & 0xffff)) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09cce8);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Motion kind 0 needs both axes on the anchor, 1 the horizontal, 2 the vertical; others never.
TAVUN_FUNCTION(fn_8c09cd04) {
    Fn f(ctx, mem, resume_pc, 0x8c09cd04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09cd04: goto entry;
    case 0x8c09cd94: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[3] = f.ld8(r[2] + kApproachAxes) & 0xff;
    if (r[3] == 0) {
        if (f.ld16(r[2] + kX) != f.ld16(r[2] + kTargetX)) goto done;
        if (f.ld16(r[2] + kY) != f.ld16(r[2] + kTargetY)) goto done;
    } else if (r[3] == 1) {
        if (f.ld16(r[2] + kX) != f.ld16(r[2] + kTargetX)) goto done;
    } else if (r[3] == 2) {
        if (f.ld16(r[2] + kY) != f.ld16(r[2] + kTargetY)) goto done;
    } else {
        goto done;
    }
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09cd94);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// w1 = 0 looks at the own fighter, any other value at the opposing one.
TAVUN_FUNCTION(fn_8c09cdb4) {
    Fn f(ctx, mem, resume_pc, 0x8c09cdb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09cdb4: goto entry;
    case 0x8c09cdd8: goto target;
    case 0x8c09cdec: goto target;
    case 0x8c09ce10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    operand_at(f, 1);
    if ((r[1] & 0xffff) != 0) goto opponent;
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c09cdd8);
    goto target;
opponent:
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09cdec);
target:
    if ((f.ld32(r[0] + kStateFlags48c) & kFighterStates) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09ce10);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09ce2c) {
    Fn f(ctx, mem, resume_pc, 0x8c09ce2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ce2c: goto entry;
    case 0x8c09ce48: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    motion_arguments(f);
    f.call(0x8c0970c0, fn_8c0970c0, 0x8c09ce48);
done:
    r[0] = 0;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09ce64) {
    Fn f(ctx, mem, resume_pc, 0x8c09ce64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ce64: goto entry;
    case 0x8c09ce80: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    motion_arguments(f);
    f.call(0x8c0972bc, fn_8c0972bc, 0x8c09ce80);
done:
    r[0] = 0;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09cc42, fn_8c09cc42, 0x8c09cc98),
    TAVUN_ROW(0x8c09cc98, fn_8c09cc98, 0x8c09cd04),
    TAVUN_ROW(0x8c09cd04, fn_8c09cd04, 0x8c09cdb4),
    TAVUN_ROW(0x8c09cdb4, fn_8c09cdb4, 0x8c09ce2c),
    TAVUN_ROW(0x8c09ce2c, fn_8c09ce2c, 0x8c09ce64),
    TAVUN_ROW(0x8c09ce64, fn_8c09ce64, 0x8c09ce90),
};

}  // namespace orvex::gen
