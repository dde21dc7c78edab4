// Owner distance signals. d = narrowed trunc(w1 * scale_x); the owner is not tested for absence
// (none: its x is read near 0). The range is worked out again from the actor after each call,
// so nothing but the frame lives across the owner look-up and the signal.
#include "gen/tavun_part_08/script_owner_distance.h"

#include "gen/ops.h"
#include "gen/records/actor_script.h"
#include "gen/records/objects.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kDrawOutline = 0x8c093654;

// With the saved actor in r2: r1 = d, r3 = x, r6 = the facing byte.
void scaled_distance(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    operand_at(f, 1);
    scale_operand(f, kScaleX);
    r[3] = f.ld16(r[2] + kX);
    r[6] = f.ld8(r[2] + kFacing);
}

// r5 = p, the narrowed end of the range d ahead of x.
void range_end(Fn& f) {
    u32* r = f.r;
    scaled_distance(f);
    r[5] = ops::exts_w((r[6] & 0x02) ? r[3] + r[1] : r[3] - r[1]);
}

// r7 = 1 when the owner's x (at r0) lies between x and p, both included.
void owner_within(Fn& f) {
    u32* r = f.r;
    range_end(f);
    r[7] = f.ld16(r[0] + kX);
    const s32 x = s32(r[3]), p = s32(r[5]), o = s32(r[7]);
    r[7] = (p >= x ? (x <= o && o <= p) : (p <= o && o <= x)) ? 1 : 0;
}

// r7 = 1 when the owner (at r0) stands d or more ahead (d < 0: at most d).
void owner_ahead(Fn& f) {
    u32* r = f.r;
    scaled_distance(f);
    r[7] = f.ld16(r[0] + kX);
    r[7] = ops::exts_w((r[6] & 0x02) ? r[7] - r[3] : r[3] - r[7]);
    const s32 d = s32(r[1]), delta = s32(r[7]);
    r[7] = (d >= 0 ? delta >= d : delta <= d) ? 1 : 0;
}

}  // namespace

TAVUN_FUNCTION(fn_8c09b250) {
    Fn f(ctx, mem, resume_pc, 0x8c09b250);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b250: goto entry;
    case 0x8c09b27c: goto owner;
    case 0x8c09b310: goto tested;
    case 0x8c09b3d8: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09b27c);
owner:
    owner_within(f);
    if (r[7] == 0) goto tested;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09b310);
tested:
    if (!outlines_on(f)) goto drawn;
    range_end(f);
    to_float(f, 6, r[3]);
    to_float(f, 7, f.ld16(objects::kStageBox + objects::kTop));
    to_float(f, 8, r[5]);
    to_float(f, 9, f.ld16(objects::kStageBox + objects::kBottom));
    outline_arguments(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c09b3d8);
drawn:
    r[0] = 2;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// The outline always extends toward +x and +y, whatever the facing; its far corner is not
// narrowed.
TAVUN_FUNCTION(fn_8c09b3f4) {
    Fn f(ctx, mem, resume_pc, 0x8c09b3f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b3f4: goto entry;
    case 0x8c09b420: goto owner;
    case 0x8c09b4b4: goto tested;
    case 0x8c09b570: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09b420);
owner:
    owner_ahead(f);
    if (r[7] == 0) goto tested;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09b4b4);
tested:
    if (!outlines_on(f)) goto drawn;
    scaled_distance(f);
    r[5] = f.ld16(r[2] + kY);
    ctx.fpul = r[3];
    fpu::float_(ctx, 6);
    ctx.fpul = r[5];
    fpu::float_(ctx, 7);
    ctx.fpul = r[3] + r[1];
    fpu::float_(ctx, 8);
    ctx.fpul = r[5] + r[1];
    fpu::float_(ctx, 9);
    outline_arguments(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c09b570);
drawn:
    r[0] = 2;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09b250, fn_8c09b250, 0x8c09b3f4),
    TAVUN_ROW(0x8c09b3f4, fn_8c09b3f4, 0x8c09b58c),
};

}  // namespace orvex::gen
