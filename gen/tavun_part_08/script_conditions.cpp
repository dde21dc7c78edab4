// Frame, owner, movement and box conditions and the checkpoint. Signals go through the shared
// setter. Look-ups are not tested for 0: a missing owner's flags are read near address 0.
#include "gen/tavun_part_08/script_conditions.h"

#include "gen/records/actor_script.h"
#include "gen/records/guest_main.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kDrawOutline = 0x8c093654;
constexpr u32 kActionChanged = 0x20;  // action_flags_498

}  // namespace

// The count and w1 compare as unsigned 16-bit values.
TAVUN_FUNCTION(fn_8c098e20) {
    Fn f(ctx, mem, resume_pc, 0x8c098e20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098e20: goto entry;
    case 0x8c098e60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    operand_at(f, 1);
    r[1] &= 0xffff;
    r[3] = f.ld16(r[2] + kScriptFrames400) & 0xffff;
    if (r[3] < r[1]) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c098e60);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098e74) {
    Fn f(ctx, mem, resume_pc, 0x8c098e74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098e74: goto entry;
    case 0x8c098e90: goto owner;
    case 0x8c098eb0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c098e90);
owner:
    r[1] = f.ld32(r[0] + kActionFlags498);
    if ((r[1] & kActionChanged) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c098eb0);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Both compares are made, horizontal first; the horizontal result waits in the outline area
// of the frame (its first word) across the vertical one. w1 is not used. The outline is drawn
// whatever the outcome.
TAVUN_FUNCTION(fn_8c098ec4) {
    Fn f(ctx, mem, resume_pc, 0x8c098ec4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098ec4: goto entry;
    case 0x8c098f20: goto horizontal;
    case 0x8c098f60: goto vertical;
    case 0x8c098f80: goto signalled;
    case 0x8c0990c0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    operand_at(f, 3);
    scale_operand(f, kScaleX);
    r[5] = r[1];
    operand_at(f, 2);
    r[6] = r[1] & 0xffff;
    r[4] = f.ld16(r[2] + kMovedX430);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c098f20);
horizontal:
    f.st32(r[15] + kFrameOutline, r[0]);
    load_actor(f);
    operand_at(f, 5);
    scale_operand(f, kScaleY);
    r[5] = r[1];
    operand_at(f, 4);
    r[6] = r[1] & 0xffff;
    r[4] = f.ld16(r[2] + kMovedY432);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c098f60);
vertical:
    r[1] = f.ld32(r[15] + kFrameOutline);
    if (r[0] == 0 || r[1] == 0) goto signalled;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c098f80);
signalled:
    r[1] = f.ld32(guest_main::kDebugFlagWords);
    if ((r[1] & kOutlineDebugBit) == 0) goto done;
    load_actor(f);
    operand_at(f, 3);
    scale_operand(f, kScaleX);
    r[5] = r[1];
    operand_at(f, 5);
    scale_operand(f, kScaleY);
    r[6] = r[1];
    far_corner(f);
    outline_arguments(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c0990c0);
done:
    r[0] = 6;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// w1 != 0 tests the stage box, 0 the view; any bit of the outcode's low half signals.
TAVUN_FUNCTION(fn_8c0990e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0990e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0990e4: goto entry;
    case 0x8c099110: goto tested;
    case 0x8c099120: goto tested;
    case 0x8c099150: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    operand_at(f, 1);
    r[4] = r[2];
    if (r[1] != 0) {
        f.call(0x8c0966b2, fn_8c0966b2, 0x8c099110);
    } else {
        f.call(0x8c096722, fn_8c096722, 0x8c099120);
    }
tested:
    if ((r[0] & 0xffff) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c099150);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// cursor_3fc = r4; with a finish requested the advance moves the segment on, else the first
// pass is over. Always a stop.
TAVUN_FUNCTION(fn_8c099166) {
    Fn f(ctx, mem, resume_pc, 0x8c099166);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099166: goto entry;
    case 0x8c0991a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[3] = f.ld32(r[15] + kFrameCursor);
    f.st32(r[2] + kCursor3fc, r[3]);
    r[1] = f.ld8(r[2] + kScriptFlags438);
    if (r[1] & kFlagFinish) {
        r[4] = r[2];
        f.call(0x8c095fd6, fn_8c095fd6, 0x8c0991a0);
    } else {
        f.st8(r[2] + kScriptFlags438, r[1] & 0xfd);
    }
done:
    r[0] = kResultStop;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c098e20, fn_8c098e20, 0x8c098e74),
    TAVUN_ROW(0x8c098e74, fn_8c098e74, 0x8c098ec4),
    TAVUN_ROW(0x8c098ec4, fn_8c098ec4, 0x8c0990e4),
    TAVUN_ROW(0x8c0990e4, fn_8c0990e4, 0x8c099166),
    TAVUN_ROW(0x8c099166, fn_8c099166, 0x8c0991be),
};

}  // namespace orvex::gen
