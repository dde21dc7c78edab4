// Float helpers. The rounding pair hands a non-negative argument straight to the library
// routine (a tail jump) and builds a frame only to negate the result for a negative one.
#include "gen/tavun_part_00/float_helpers.h"

#include "gen/fpu.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// T = (0 > fr4), fr4 = |fr4|; fr1 holds the 0 compared with.
void split_sign(Ctx& ctx) {
    ctx.fr[1] = 0.0f;
    fpu::fcmp_gt(ctx, 4, 1);
    fpu::fabs_(ctx, 4);
}

// sign(x) * round(|x|) through the library routine `Round` (floor or ceiling); the call of the
// negative path returns to Self + 20.
template <u32 Self, u32 Round, GuestFn round_fn>
void rounded_magnitude(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Self + 20: goto rounded;
    default: return f.miss();
    }
entry:
    f.enter();
    split_sign(ctx);
    if (!ctx.t) return f.jump(Round, round_fn);
    f.push(ctx.pr);
    f.call(Round, round_fn, Self + 20);
rounded:
    fpu::fneg(ctx, 0);
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c013518) {
    Fn f(ctx, mem, resume_pc, 0x8c013518);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013518: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xffff;
    ctx.fpul = r[4];
    sh4::fsca(ctx, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0134c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0134c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0134c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xffff;
    ctx.fpul = r[4];
    sh4::fsca(ctx, 0);
    ctx.fr[0] = ctx.fr[1];
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0134d0) {
    rounded_magnitude<0x8c0134d0, 0x8c10656c, fn_8c10656c>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0134f4) {
    rounded_magnitude<0x8c0134f4, 0x8c10651c, fn_8c10651c>(ctx, mem, resume_pc);
}

// Signed square root: -0.0 is not negative and gives sqrt(-0.0) = -0.0.
TAVUN_FUNCTION(fn_8c013524) {
    Fn f(ctx, mem, resume_pc, 0x8c013524);
    switch (f.at()) {
    case 0x8c013524: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[1] = 0.0f;
    fpu::fcmp_gt(ctx, 4, 1);
    ctx.fr[0] = ctx.fr[4];
    if (ctx.t) fpu::fneg(ctx, 0);
    fpu::fsqrt(ctx, 0);
    if (ctx.t) fpu::fneg(ctx, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0134c0, fn_8c0134c0, 0x8c0134ca),
    TAVUN_ROW(0x8c0134d0, fn_8c0134d0, 0x8c0134f0),
    TAVUN_ROW(0x8c0134f4, fn_8c0134f4, 0x8c013514),
    TAVUN_ROW(0x8c013518, fn_8c013518, 0x8c013520),
    TAVUN_ROW(0x8c013524, fn_8c013524, 0x8c013538),
};

}  // namespace orvex::gen
