// Position snap and finish request. 0xA041 looks its reference up afresh inside each mode that
// needs one and does not test it for absence (none: its record is read near 0). Its mirror
// modes subtract the low bound (twice half the extent minus the coordinate), and its vertical
// mode 3 takes the owner's facing: both as the game has them.
#include "gen/tavun_part_08/script_snaps.h"

#include "gen/ops.h"
#include "gen/records/actor_script.h"
#include "gen/records/objects.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

enum Mode : u32 { kKeep = 0, kOwnerCoordinate = 1, kOpponentCoordinate = 2, kOffset = 3, kMirror = 4 };

constexpr u32 kOffsetBase = 672;


// r1 = half the stage extent between the bounds at `low` and `high` (rounded towards zero);
// r3 = the actor r2's coordinate at `field`, stored back as 2 * half - coordinate.
void mirror(Fn& f, u32 low, u32 high, u32 field, u32 fraction) {
    u32* r = f.r;
    r[1] = ops::exts_w(f.ld16(objects::kStageLimits + high)) -
           ops::exts_w(f.ld16(objects::kStageLimits + low));
    r[1] = u32(s32(r[1]) / 2);
    r[3] = f.ld16(r[2] + field);
    r[3] = ops::exts_w(r[1] + ops::exts_w(r[1] - r[3]));
    f.st16(r[2] + field, r[3]);
    f.st32(r[2] + fraction, 0);
}

// The actor r2's coordinate at `field` = the same coordinate of the record r0.
void copy_coordinate(Fn& f, u32 field, u32 fraction) {
    u32* r = f.r;
    load_actor(f);
    f.st16(r[2] + field, f.ld16(r[0] + field));
    f.st32(r[2] + fraction, 0);
}

}  // namespace

TAVUN_FUNCTION(fn_8c099ed0) {
    Fn f(ctx, mem, resume_pc, 0x8c099ed0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099ed0: goto entry;
    case 0x8c099f0a: goto x_from_reference;
    case 0x8c099f3a: goto x_from_reference;
    case 0x8c099f6a: goto x_offset;
    case 0x8c09a00a: goto y_from_reference;
    case 0x8c09a03a: goto y_from_reference;
    case 0x8c09a06a: goto y_offset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto done;
    operand_at(f, 2);
    load_actor(f);
    switch (r[1] & 0xffff) {
    case kOwnerCoordinate:
        r[4] = r[2];
        f.call(0x8c096792, fn_8c096792, 0x8c099f0a);
        goto x_from_reference;
    case kOpponentCoordinate:
        r[4] = f.ld32(r[2] + kDescriptor);
        f.call(0x8c0a3836, fn_8c0a3836, 0x8c099f3a);
        goto x_from_reference;
    case kOffset:
        r[4] = r[2];
        f.call(0x8c096792, fn_8c096792, 0x8c099f6a);
        goto x_offset;
    case kMirror:
        mirror(f, objects::kLeft, objects::kRight, kX, kFractionX);
        goto vertical;
    default:
        goto vertical;
    }
x_from_reference:
    copy_coordinate(f, kX, kFractionX);
    goto vertical;
x_offset:
    // d = 672 - owner y; the actor's own facing picks the sense.
    load_actor(f);
    r[1] = kOffsetBase - ops::exts_w(f.ld16(r[0] + kY));
    r[3] = f.ld16(r[2] + kX);
    r[3] = (f.ld8(r[2] + kFacing) & 0x02) ? r[3] + r[1] : r[3] - r[1];
    f.st16(r[2] + kX, r[3]);
    f.st32(r[2] + kFractionX, 0);
vertical:
    operand_at(f, 3);
    load_actor(f);
    switch (r[1] & 0xffff) {
    case kOwnerCoordinate:
        r[4] = r[2];
        f.call(0x8c096792, fn_8c096792, 0x8c09a00a);
        goto y_from_reference;
    case kOpponentCoordinate:
        r[4] = f.ld32(r[2] + kDescriptor);
        f.call(0x8c0a3836, fn_8c0a3836, 0x8c09a03a);
        goto y_from_reference;
    case kOffset:
        r[4] = r[2];
        f.call(0x8c096792, fn_8c096792, 0x8c09a06a);
        goto y_offset;
    case kMirror:
        mirror(f, objects::kTop, objects::kBottom, kY, kFractionY);
        goto done;
    default:
        goto done;
    }
y_from_reference:
    copy_coordinate(f, kY, kFractionY);
    goto done;
y_offset:
    // The owner's facing picks its distance to the screen's left or right edge.
    load_actor(f);
    r[1] = ops::exts_w(f.ld16(r[0] + kX));
    if (f.ld8(r[0] + kFacing) & 0x02)
        r[1] = r[1] - ops::exts_w(f.ld16(objects::kViewBox + objects::kLeft));
    else
        r[1] = ops::exts_w(f.ld16(objects::kViewBox + objects::kRight)) - r[1];
    f.st16(r[2] + kY, f.ld16(r[2] + kY) + r[1]);
    f.st32(r[2] + kFractionY, 0);
done:
    r[0] = 4;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 14 in all.
TAVUN_FUNCTION(fn_8c09a126) {
    Fn f(ctx, mem, resume_pc, 0x8c09a126, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a126: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    r[1] = f.ld8(r[2] + kScriptFlags438) | kFlagFinish;
    f.st8(r[2] + kScriptFlags438, r[1]);
    r[0] = 0;
    close_frame(f);
    f.charge(14);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c099ed0, fn_8c099ed0, 0x8c09a126),
    TAVUN_ROW(0x8c09a126, fn_8c09a126, 0x8c09a14a),
};

}  // namespace orvex::gen
