// The camera's view recompute and reset. Every derived word is stored before the next step reads
// it back as a signed 16-bit value; the extents are one multiply-add truncated toward zero.
#include "gen/tavun_part_12/camera_view.h"

#include "gen/fpu.h"
#include "gen/records/camera.h"
#include "gen/tavun_part_00/matrix_builders.h"
#include "gen/tavun_part_00/view_settings.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace camera;

constexpr u32 kEyeFrame = 12;  // the eye vector on the stack

s32 sx16(u32 v) { return s32(s16(v)); }

// fpul = trunc(K x scale + float(edge)): FMAC with fr0 = K, fr1 = scale, fr2 = the edge.
u32 extent_edge(Fn& f, u32 constant, u32 edge) {
    f.fld(0, constant);
    f.fld(1, kCameraScale);
    f.c.fpul = u32(sx16(f.ld16(edge)));
    fpu::float_(f.c, 2);
    fpu::fmac(f.c, 1, 2);
    fpu::ftrc(f.c, 2);
    return f.c.fpul;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0db580) {
    Fn f(ctx, mem, resume_pc, 0x8c0db580);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db580: goto entry;
    case 0x8c0db62c: goto projected;
    case 0x8c0db634: goto placed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kEyeFrame;
    r[1] = f.ld16(kCameraY) + f.ld16(kCameraOffsetY);
    f.st16(kViewTop, r[1]);
    r[1] = extent_edge(f, kExtentHeight, kViewTop);
    f.st16(kViewBottom, r[1]);
    r[1] = f.ld16(kCameraX) + f.ld16(kCameraOffsetX);
    f.st16(kViewLeft, r[1]);
    r[1] = extent_edge(f, kExtentWidth, kViewLeft);
    f.st16(kViewRight, r[1]);
    f.st16(kViewLimitTop, f.ld16(kViewTop));
    f.st16(kViewLimitBottom, f.ld16(kViewBottom) - kViewInset);
    f.st16(kViewLimitLeft, f.ld16(kViewLeft) + kViewInset);
    f.st16(kViewLimitRight, f.ld16(kViewRight) - kViewInset);
    for (u32 i = 0; i < 3; ++i) {
        f.fld(3, kCameraEye + 4 * i);
        f.fst(3, r[15] + 4 * i);
    }
    ctx.fpul = f.ld32(kCameraFov);
    fpu::float_(ctx, 3);
    f.fld(4, kAngleFactor);
    fpu::fmul(ctx, 4, 3);
    fpu::ftrc(ctx, 3);
    r[4] = ctx.fpul;
    f.call(0x8c014750, fn_8c014750, 0x8c0db62c);
projected:
    r[4] = r[15];
    f.call(0x8c01449c, fn_8c01449c, 0x8c0db634);
placed:
    r[15] += kEyeFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Camera reset: the view's left edge 320 left of the stage centre, its top edge 480 above the
// stage's bottom, scale 1, no offset.
TAVUN_FUNCTION(fn_8c0db690) {
    Fn f(ctx, mem, resume_pc, 0x8c0db690);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db690: goto entry;
    case 0x8c0db6d8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld16(kStageCentreX) - kViewWidth / 2;
    f.st16(kCameraX, r[1]);
    r[1] = (f.ld16(kStageHeight) & 0xffff) - kViewHeight;
    f.st16(kCameraY, r[1]);
    r[1] = 0x3f800000;
    f.st32(kCameraScale, r[1]);
    r[1] = 0;
    f.st16(kCameraOffsetX, r[1]);
    f.st16(kCameraOffsetY, r[1]);
    f.call(0x8c0db580, fn_8c0db580, 0x8c0db6d8);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0db580, fn_8c0db580, 0x8c0db690),
    TAVUN_ROW(0x8c0db690, fn_8c0db690, 0x8c0db6e8),
};

}  // namespace orvex::gen
