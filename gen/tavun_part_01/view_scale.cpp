// Projection scale set-up, in single precision; each step reads back the word an earlier one
// stored.
#include "gen/tavun_part_01/view_scale.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kViewBlock = 0x8c13d60c;
constexpr u32 kScaleX = kViewBlock + 0, kScaleY = kViewBlock + 4, kScaleXInv = kViewBlock + 16,
              kScaleYInv = kViewBlock + 20, kFactor = kViewBlock + 24, kSizeX = kViewBlock + 28,
              kSizeY = kViewBlock + 32, kAspect = kViewBlock + 36;
}  // namespace

TAVUN_FUNCTION(fn_8c025d44) {
    Fn f(ctx, mem, resume_pc, 0x8c025d44);
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c025d44: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kSizeX, fpu::bits(fr[4]));
    f.st32(kSizeY, fpu::bits(fr[5]));
    fr[2] = fpu::from_bits(f.ld32(kSizeY));
    fr[3] = fpu::from_bits(f.ld32(kSizeX));
    fpu::fdiv(ctx, 3, 2);
    f.st32(kAspect, fpu::bits(fr[2]));
    fr[3] = fpu::from_bits(f.ld32(kFactor));
    fr[2] = fpu::from_bits(f.ld32(kSizeX));
    fpu::fmul(ctx, 3, 2);
    f.st32(kScaleX, fpu::bits(fr[2]));
    fr[2] = fpu::from_bits(f.ld32(kSizeY));
    fpu::fmul(ctx, 3, 2);
    fpu::fneg(ctx, 2);
    f.st32(kScaleY, fpu::bits(fr[2]));
    fr[4] = 1.0f;
    fr[5] = fpu::from_bits(f.ld32(kScaleX));
    fpu::fdiv(ctx, 5, 4);
    f.st32(kScaleXInv, fpu::bits(fr[4]));
    fr[4] = 1.0f;
    fr[5] = fpu::from_bits(f.ld32(kScaleY));
    fpu::fdiv(ctx, 5, 4);
    f.st32(kScaleYInv, fpu::bits(fr[4]));
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c025d44, fn_8c025d44, 0x8c025da0),
};

}  // namespace orvex::gen
