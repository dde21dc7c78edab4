// Anchor follow. Every frame the anchor is the reference's position plus or minus the scaled
// anchor offset by the reference's facing bits (the product rounded before the sum), truncated
// with saturation to 16 bits; then the approach routine runs with the actor and its task. The
// reference is not tested for absence (none: its record is read near 0).
#include "gen/tavun_part_08/script_follow.h"

#include "gen/fpu.h"
#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/approach.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

// One axis: fr2 = offset * scale, fr3 = the reference coordinate +- fr2 by `forward`; r1 = the
// truncated result's low 16 bits.
void anchor_axis(Fn& f, u32 offset, u32 scale, u32 coordinate, bool forward) {
    Ctx& c = f.c;
    u32* r = f.r;
    to_float(f, 2, f.ld16(r[2] + offset));
    f.fld(1, r[2] + scale);
    fpu::fmul(c, 1, 2);
    to_float(f, 3, f.ld16(r[0] + coordinate));
    if (forward) fpu::fadd(c, 2, 3);
    else fpu::fsub(c, 2, 3);
    fpu::ftrc(c, 3);
    r[1] = c.fpul & 0xffff;
}

// With the reference in r0: the anchor of the saved actor, then the approach arguments r4 =
// the actor, r5 = the task.
void anchor(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    r[3] = f.ld8(r[0] + kFacing);
    anchor_axis(f, kTargetOffsetX, kScaleX, kX, (r[3] & 0x02) != 0);
    r[6] = r[1];
    anchor_axis(f, kTargetOffsetY, kScaleY, kY, (r[3] & 0x01) != 0);
    f.st16(r[2] + kTargetX, r[6]);
    f.st16(r[2] + kTargetY, r[1]);
    r[4] = r[2];
    r[5] = f.ld32(r[15] + kFrameTask);
}

void finish(Fn& f) {
    f.r[0] = 0;
    close_frame(f);
    f.c.pr = f.pop();
}

}  // namespace

TAVUN_FUNCTION(fn_8c09a4c6) {
    Fn f(ctx, mem, resume_pc, 0x8c09a4c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a4c6: goto entry;
    case 0x8c09a4e6: goto found;
    case 0x8c09a5b2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09a4e6);
found:
    anchor(f);
    f.call(0x8c0970c0, fn_8c0970c0, 0x8c09a5b2);
done:
    finish(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a5d0) {
    Fn f(ctx, mem, resume_pc, 0x8c09a5d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a5d0: goto entry;
    case 0x8c09a5f0: goto found;
    case 0x8c09a6c2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09a5f0);
found:
    anchor(f);
    f.call(0x8c0970c0, fn_8c0970c0, 0x8c09a6c2);
done:
    finish(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a6e0) {
    Fn f(ctx, mem, resume_pc, 0x8c09a6e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a6e0: goto entry;
    case 0x8c09a700: goto found;
    case 0x8c09a7ca: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09a700);
found:
    anchor(f);
    f.call(0x8c0972bc, fn_8c0972bc, 0x8c09a7ca);
done:
    finish(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a7e8) {
    Fn f(ctx, mem, resume_pc, 0x8c09a7e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a7e8: goto entry;
    case 0x8c09a808: goto found;
    case 0x8c09a8da: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09a808);
found:
    anchor(f);
    f.call(0x8c0972bc, fn_8c0972bc, 0x8c09a8da);
done:
    finish(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09a4c6, fn_8c09a4c6, 0x8c09a5d0),
    TAVUN_ROW(0x8c09a5d0, fn_8c09a5d0, 0x8c09a6e0),
    TAVUN_ROW(0x8c09a6e0, fn_8c09a6e0, 0x8c09a7e8),
    TAVUN_ROW(0x8c09a7e8, fn_8c09a7e8, 0x8c09a8f8),
};

}  // namespace orvex::gen
