// Opponent range opcodes. Both register their operand address for the deferred check and, with
// the range debug bit set, draw what they test through the outline drawer; the points lie in
// the handler's frame (gen/script_handler.h).
#include "gen/tavun_part_08/script_ranges.h"

#include "gen/records/actor_script.h"
#include "gen/records/guest_main.h"
#include "gen/records/objects.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kDrawOutline = 0x8c093654;

}  // namespace

// The outline spans the stage box vertically, from x to the front edge x +- d.
TAVUN_FUNCTION(fn_8c098196) {
    Fn f(ctx, mem, resume_pc, 0x8c098196);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098196: goto entry;
    case 0x8c098300: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    r[1] = f.ld32(r[2] + kRangeBits470) | 0x1;
    f.st32(r[2] + kRangeBits470, r[1]);
    r[3] = f.ld32(r[15] + kFrameCursor);
    f.st32(r[2] + kRangeBranches478, r[3]);
    if (!outlines_on(f)) goto drawn;
    read_operand(f, true);
    read_operand(f, false);
    scale_operand(f, kScaleX);
    r[6] = f.ld16(r[2] + kX);
    r[7] = (f.ld8(r[2] + kFacing) & 0x02) ? r[6] + r[1] : r[6] - r[1];
    to_float(f, 6, r[6]);
    to_float(f, 8, r[7]);
    to_float(f, 7, f.ld16(objects::kStageBox + objects::kTop));
    to_float(f, 9, f.ld16(objects::kStageBox + objects::kBottom));
    outline_arguments(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c098300);
drawn:
    r[0] = 2;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// The opponent is read without a test for its absence (no task: its record is read near 0).
// Distances are signed 16-bit, measured in the actor's own facing; r >= 0 asks for the opponent
// at least r in front, r < 0 at least -r behind.
TAVUN_FUNCTION(fn_8c098320) {
    Fn f(ctx, mem, resume_pc, 0x8c098320);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098320: goto entry;
    case 0x8c098380: goto opponent;
    case 0x8c0983c0: goto signalled;
    case 0x8c098500: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    r[1] = f.ld32(r[2] + kRangeBits470) | 0x2;
    f.st32(r[2] + kRangeBits470, r[1]);
    r[3] = f.ld32(r[15] + kFrameCursor);
    f.st32(r[2] + kRangeBranches478 + 4, r[3]);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c098380);
opponent:
    r[7] = f.ld32(r[0] + 0x10);
    r[7] = f.ld16(r[7] + kX);
    load_actor(f);
    r[6] = f.ld16(r[2] + kX);
    r[6] = u32(s32(s16((f.ld8(r[2] + kFacing) & 0x02) ? r[7] - r[6] : r[6] - r[7])));
    read_operand(f, true);
    r[5] = r[1];
    read_operand(f, false);
    scale_operand(f, kScaleX);
    if (s32(r[1]) >= 0 ? s32(r[6]) >= s32(r[1]) : s32(r[6]) <= s32(r[1])) {
        r[4] = r[2];
        f.call(0x8c097d08, fn_8c097d08, 0x8c0983c0);
    }
signalled:
    if (!outlines_on(f)) goto drawn;
    load_actor(f);
    read_operand(f, false);
    scale_operand(f, kScaleX);
    r[5] = r[1];
    r[6] = r[1];
    far_corner(f);
    outline_arguments(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c098500);
drawn:
    r[0] = 2;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c098196, fn_8c098196, 0x8c098320),
    TAVUN_ROW(0x8c098320, fn_8c098320, 0x8c098510),
};

}  // namespace orvex::gen
