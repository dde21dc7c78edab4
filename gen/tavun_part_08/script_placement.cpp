// Placement opcodes. The reference is looked up first and not tested for absence (none: its
// record is read near 0); the operands are scaled after the look-up returns, so nothing lives
// across the call. All sums are 16-bit and wrap.
#include "gen/tavun_part_08/script_placement.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

// With the reference in r0: x = R.x +- (ox + dx), y = R.y +- (oy + dy) by R's facing bits 1
// and 0; the fractions cleared, the copies at +0x3c/+0x3e, the placed bit set.
void place(Fn& f) {
    u32* r = f.r;
    r[7] = r[0];
    load_actor(f);
    read_operand(f, true);
    scale_operand(f, kScaleX);
    r[5] = r[1];
    read_operand(f, false);
    scale_operand(f, kScaleY);
    r[6] = r[1];
    r[3] = f.ld8(r[7] + kFacing);
    r[1] = f.ld16(r[2] + kSpawnOffsetX3f0) + r[5];
    r[4] = f.ld16(r[7] + kX);
    r[4] = u32(s32(s16((r[3] & 0x02) ? r[4] + r[1] : r[4] - r[1])));
    f.st16(r[2] + kX, r[4]);
    f.st32(r[2] + kFractionX, 0);
    r[5] = f.ld16(r[2] + kSpawnOffsetY3f4) + r[6];
    r[1] = f.ld16(r[7] + kY);
    r[1] = u32(s32(s16((r[3] & 0x01) ? r[1] + r[5] : r[1] - r[5])));
    f.st16(r[2] + kY, r[1]);
    f.st32(r[2] + kFractionY, 0);
    f.st16(r[2] + kAnchorX, r[4]);
    f.st16(r[2] + kAnchorY, r[1]);
    r[1] = f.ld8(r[2] + kScriptFlags438) | kFlagPlaced;
    f.st8(r[2] + kScriptFlags438, r[1]);
    r[0] = 2;
}

}  // namespace

TAVUN_FUNCTION(fn_8c098530) {
    Fn f(ctx, mem, resume_pc, 0x8c098530);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098530: goto entry;
    case 0x8c098560: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c098560);
found:
    place(f);
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098664) {
    Fn f(ctx, mem, resume_pc, 0x8c098664);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098664: goto entry;
    case 0x8c098694: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c098694);
found:
    place(f);
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c098530, fn_8c098530, 0x8c098664),
    TAVUN_ROW(0x8c098664, fn_8c098664, 0x8c09879c),
};

}  // namespace orvex::gen
