// The render level ramp. Levels only rise here; the flash end and the effect resets bring them
// back to 0. The rate divisor is a float of the program image, read at every use.
#include "gen/tavun_part_11/render_ramp.h"

#include "gen/fpu.h"
#include "gen/records/a029.h"
#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {
constexpr u32 kRateDivisor = 0x8c0c0184;  // f32 K
constexpr u32 kOwnerEnds = 1;             // mode: the owner's action flag 0x20 ends the ramp
constexpr u32 kFinished = 3;
}  // namespace

// fr1 the side's level, fr2 the rate step, fr3 K, fr4 1.0, fr5 the global level.
TAVUN_FUNCTION(fn_8c0c004e) {
    Fn f(ctx, mem, resume_pc, 0x8c0c004e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c004e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld8(r[4]) & 0xff;
    r[7] = f.ld8(r[4] + 1);
    if (r[7] == kOwnerEnds) {
        r[1] = f.ld32(f.ld32(r[5] + kEffectTask) + task::kUser);
        if (f.ld32(f.ld32(r[1] + task::kData) + actor::kActionFlags498) & kOwnerActionFlag) {
            r[0] = kFinished;
            return f.rts();
        }
    }
    r[1] = f.ld16(r[5] + kCountdown266);
    if ((r[1] & 0xffff) != 0) {
        if (f.ld32(r[5] + actor::kStateFlags270) & kEffectBusyMask) {
            r[0] = kStepStay;
            return f.rts();
        }
        r[1] -= 1;
        f.st16(r[5] + kCountdown266, r[1]);
        if ((r[1] & 0xffff) == 0) {
            r[0] = kFinished;
            return f.rts();
        }
    }
    r[2] = side_record((f.ld32(r[5] + actor::kDescriptor) >> 2) & 3) + kSideLevel;
    f.fld(1, r[2]);
    if (r[6] != 0) {
        ctx.fpul = r[6];
        fpu::float_(ctx, 2);
        f.fld(3, kRateDivisor);
        fpu::fdiv(ctx, 3, 2);
        fpu::fadd(ctx, 2, 1);
        f.fst(1, r[2]);
        ctx.fr[4] = 1.0f;
        fpu::fcmp_gt(ctx, 1, 4);  // T: 1.0 > L
        if (!ctx.t) {
            f.fst(4, r[2]);
            f.fld(5, kGlobalLevel);
            fpu::fcmp_gt(ctx, 5, 4);  // T: 1.0 > the global level
            if (ctx.t) f.fst(4, kGlobalLevel);
            r[0] = kFinished;
            return f.rts();
        }
    }
    f.fld(5, kGlobalLevel);
    fpu::fcmp_gt(ctx, 5, 1);  // T: L > the global level
    if (ctx.t) f.fst(1, kGlobalLevel);
    r[0] = kStepStay;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c004e, fn_8c0c004e, 0x8c0c0176),
};

}  // namespace orvex::gen
