// Placement against the view or stage limits, turning about and the owner flag test. The
// distances are operand words doubled and kept to 16 bits; all sums wrap at 16 bits.
#include "gen/tavun_part_08/script_limits.h"

#include "gen/ops.h"
#include "gen/records/actor_script.h"
#include "gen/records/objects.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

enum Mode : u32 { kAbsolute = 0, kRelative = 1, kAbsoluteByFacing = 2, kRelativeByFacing = 3 };

}  // namespace

// r5 = dx, r6 = dy, r7 = the limits (top, bottom, left, right), r3 = the mode; modes 0 and 1
// are modes 2 and 3 for facing byte 2.
TAVUN_FUNCTION(fn_8c099bf4) {
    Fn f(ctx, mem, resume_pc, 0x8c099bf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099bf4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    operand_at(f, 2);
    r[5] = ops::exts_w(r[1] * 2);
    operand_at(f, 3);
    r[6] = ops::exts_w(r[1] * 2);
    if (!first_pass(f)) goto done;
    operand_at(f, 0);
    r[7] = (r[1] & 0xffff) == 0 ? objects::kViewLimits : objects::kStageLimits;
    operand_at(f, 1);
    r[3] = r[1] & 0xffff;
    if (r[3] > kRelativeByFacing) goto done;
    r[0] = (r[3] == kAbsolute || r[3] == kRelative) ? 0x02 : f.ld8(r[2] + kFacing);
    if (r[3] == kAbsolute || r[3] == kAbsoluteByFacing) {
        r[1] = (r[0] & 0x02) ? f.ld16(r[7] + objects::kLeft) + r[5]
                             : f.ld16(r[7] + objects::kRight) - r[5];
        f.st16(r[2] + kX, r[1]);
        r[1] = (r[0] & 0x01) ? f.ld16(r[7] + objects::kTop) + r[6]
                             : f.ld16(r[7] + objects::kBottom) - r[6];
        f.st16(r[2] + kY, r[1]);
        f.st32(r[2] + kFractionX, 0);
        f.st32(r[2] + kFractionY, 0);
    } else {
        r[1] = f.ld16(r[2] + kX);
        r[1] = (r[0] & 0x02) ? r[1] + r[5] : r[1] - r[5];
        f.st16(r[2] + kX, r[1]);
        r[1] = f.ld16(r[2] + kY);
        r[1] = (r[0] & 0x01) ? r[1] + r[6] : r[1] - r[6];
        f.st16(r[2] + kY, r[1]);
    }
done:
    r[0] = 4;
    close_frame(f);
    return f.rts();
}

// Cycles: 12 outside the first pass; 39 on it with the reversal fn_8c0a4b3c, which charges its
// own (7 under the fixed rule), so the handler charges 32 there.
TAVUN_FUNCTION(fn_8c099e34) {
    Fn f(ctx, mem, resume_pc, 0x8c099e34, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099e34: goto entry;
    case 0x8c099e56: goto done;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) {
        f.charge(12);
        goto done;
    }
    r[4] = r[2];
    f.charge(32);
    f.call(0x8c0a4b3c, fn_8c0a4b3c, 0x8c099e56);
done:
    r[0] = 0;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099e6c) {
    Fn f(ctx, mem, resume_pc, 0x8c099e6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099e6c: goto entry;
    case 0x8c099e84: goto owner;
    case 0x8c099eac: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c099e84);
owner:
    if (r[0] == 0) goto done;
    operand_at(f, 1);
    r[2] = f.ld8(r[0] + kFlags281);
    if ((r[2] & r[1] & 0xff) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c099eac);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c099bf4, fn_8c099bf4, 0x8c099e34),
    TAVUN_ROW(0x8c099e34, fn_8c099e34, 0x8c099e6c),
    TAVUN_ROW(0x8c099e6c, fn_8c099e6c, 0x8c099ed0),
};

}  // namespace orvex::gen
