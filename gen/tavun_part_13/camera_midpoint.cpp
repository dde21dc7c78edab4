// Step toward the midpoint of the two active fighters (their x, not their focus): half the
// distance as |float(x0 - x1)| / 2 truncated, added to the smaller x. A side without an active
// actor gives no step, so no record at address 0 is read.
#include "gen/tavun_part_13/camera_midpoint.h"

#include "gen/fpu.h"
#include "gen/records/camera.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/camera_steps.h"
#include "gen/units.h"

namespace orvex::gen {

TAVUN_FUNCTION(fn_8c0dbcb4) {
    Fn f(ctx, mem, resume_pc, 0x8c0dbcb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dbcb4: goto entry;
    case 0x8c0dbcc4: goto side0;
    case 0x8c0dbcd0: goto side1;
    case 0x8c0dbd10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = 0;
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c0dbcc4);
side0:
    r[14] = r[0];
    r[4] = 1;
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c0dbcd0);
side1:
    if (r[14] == 0 || r[0] == 0) {
        r[0] = 0;
        goto done;
    }
    r[1] = f.ld16(r[14] + camera::kActorX);
    r[2] = f.ld16(r[0] + camera::kActorX);
    ctx.fpul = r[1] - r[2];
    fpu::float_(ctx, 1);
    fpu::fabs_(ctx, 1);
    ctx.fr[2] = 2.0f;
    fpu::fdiv(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[4] = u32(s32(s16((s32(r[1]) < s32(r[2]) ? r[1] : r[2]) + ctx.fpul)));
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dbd10);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dbcb4, fn_8c0dbcb4, 0x8c0dbd2c),
};

}  // namespace orvex::gen
