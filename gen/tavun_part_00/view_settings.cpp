// View settings. The projection takes the tangent of half the field of view, so a half angle
// with tangent 0 or a cosine of 0 gives infinite or zero scales (nothing guards it).
#include "gen/tavun_part_00/view_settings.h"

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_01/matrix.h"
#include "gen/units.h"

namespace orvex::gen {

namespace th = ta_header;

namespace {
constexpr u32 kSettingVectorStart = 0x8c01473c;  // program image: the vector's first float
}  // namespace

TAVUN_FUNCTION(fn_8c0146b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0146b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0146b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(th::kPointScratch, r[4]);
    f.st32(th::kRenderFlags, 0);
    f.st32(th::kSettingPair, 0xffffffff);
    f.st32(th::kSettingPair + 4, 0);
    f.st32(th::kSettingVector, f.ld32(kSettingVectorStart));
    for (u32 k = 1; k < 4; ++k) f.st32(th::kSettingVector + 4 * k, fpu::bits(0.0f));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0146dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0146dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0146dc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(th::kRenderFlags, r[4]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0146e2) {
    Fn f(ctx, mem, resume_pc, 0x8c0146e2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0146e2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(th::kSettingPair, r[4]);
    f.st32(th::kSettingPair + 4, r[5]);
    return f.rts();
}

// Projection: focal length = screen width / (2 tan(angle / 2)), then the scales from the aspect
// factors and their inverses. The halving rounds towards zero.
TAVUN_FUNCTION(fn_8c014750) {
    Fn f(ctx, mem, resume_pc, 0x8c014750);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014750: goto entry;
    case 0x8c014760: goto tangent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = u32(s32(r[4]) / 2);
    f.call(0x8c025664, fn_8c025664, 0x8c014760);
tangent:
    r[1] = th::kViewBlock;
    ctx.fr[2] = fpu::from_bits(f.ld32(r[1] + th::kViewWidth));
    fpu::fadd(ctx, 0, 0);  // fr0 = 2 t
    fpu::fdiv(ctx, 0, 2);
    f.st32(r[1] + th::kViewFocal, fpu::bits(ctx.fr[2]));
    ctx.fr[3] = fpu::from_bits(f.ld32(r[1] + th::kViewAspectX));
    fpu::fmul(ctx, 2, 3);
    f.st32(r[1] + th::kViewScaleX, fpu::bits(ctx.fr[3]));
    ctx.fr[4] = fpu::from_bits(f.ld32(r[1] + th::kViewAspectY));
    fpu::fmul(ctx, 2, 4);
    fpu::fneg(ctx, 4);
    f.st32(r[1] + th::kViewScaleY, fpu::bits(ctx.fr[4]));
    ctx.fr[5] = 1.0f;
    fpu::fdiv(ctx, 3, 5);
    f.st32(r[1] + th::kViewInvScaleX, fpu::bits(ctx.fr[5]));
    ctx.fr[5] = 1.0f;
    fpu::fdiv(ctx, 4, 5);
    f.st32(r[1] + th::kViewInvScaleY, fpu::bits(ctx.fr[5]));
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0146b0, fn_8c0146b0, 0x8c0146dc),
    TAVUN_ROW(0x8c0146dc, fn_8c0146dc, 0x8c0146e2),
    TAVUN_ROW(0x8c0146e2, fn_8c0146e2, 0x8c0146ec),
    TAVUN_ROW(0x8c014750, fn_8c014750, 0x8c0147ac),
};

}  // namespace orvex::gen
