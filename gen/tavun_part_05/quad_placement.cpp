// Quad positions: left and top are 16-bit values wrapped at every step; the layer scroll of
// origin mode 2 is called by address. Frame: z at [r15], then r12, r13, r14, pr saved above.
#include "gen/tavun_part_05/quad_placement.h"

#include "gen/fpu.h"
#include "gen/records/quad_vertex.h"
#include "gen/tavun_part_07/stage_quad_draw.h"
#include "gen/tavun_part_12/point_rotation.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace quad_vertex;

namespace {

constexpr u32 kLayerScroll = 0x8c08651c;
constexpr u32 kViewLeftX = 0x8c27cab8;
constexpr u32 kViewTopY = 0x8c27cab4;
constexpr u32 kRotate = 0x8c0d130c;
constexpr u32 kAngleDivisor = 0x8c061cbc;  // f32 of the program image

u32 s16_of(u32 v) { return u32(s32(s16(u16(v)))); }
u32 half(u32 size) { return u32(s32(s16(u16(size))) / 2); }

// Origin mode 1: left r13 and top r12 move by the camera position.
void add_camera(Fn& f) {
    u32* r = f.r;
    r[13] = s16_of(r[13] + f.ld16(kViewLeftX));
    r[12] = s16_of(r[12] + f.ld16(kViewTopY));
}

// The four corners from left r13 and top r12, with the z word at [r15].
void write_corners(Fn& f, u32 quad, u32 dw, u32 dh, u32 flags) {
    u32* r = f.r;
    const u32 left = r[13], top = r[12];
    const u32 right = s16_of(left + s16_of(dw)), bottom = s16_of(top + s16_of(dh));
    const bool flip_x = flags & 1, flip_y = flags & 2;
    const u32 xs[4] = {flip_x ? right : left, flip_x ? right : left, flip_x ? left : right,
                       flip_x ? left : right};
    const u32 ys[4] = {flip_y ? bottom : top, flip_y ? top : bottom, flip_y ? bottom : top,
                       flip_y ? top : bottom};
    for (u32 i = 0; i < kCount; ++i) {
        const u32 vertex = quad + kSize * i;
        f.st32(vertex + kX, fpu::bits(float(s32(xs[i]))));
        f.st32(vertex + kY, fpu::bits(float(s32(ys[i]))));
        f.st32(vertex + kZ, f.ld32(r[15]));
    }
}

}  // namespace

// r14 = the quad, r13 = left, r12 = top, r11 = aw, then the rotated vertex. Frame from r15: z,
// the local quad, the pivot, the angles and the rotated point; the stack arguments above the
// four saved registers and pr.
TAVUN_FUNCTION(fn_8c0618ee) {
    constexpr u32 kLocal = 4, kPivot = kLocal + kSize * kCount, kAngles = kPivot + 12,
                  kResult = kAngles + 12, kFrame = kResult + 12;
    constexpr u32 kArgs = kFrame + 20;
    constexpr u32 kAh = kArgs, kFlags = kArgs + 4, kMode = kArgs + 8, kLayer = kArgs + 12,
                  kAngle = kArgs + 16;
    Fn f(ctx, mem, resume_pc, 0x8c0618ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0618ee: goto entry;
    case 0x8c061950: goto scrolled_x;
    case 0x8c061964: goto scrolled_y;
    case 0x8c061c20: goto rotate;
    case 0x8c061c40: goto rotated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.fst(4, r[15]);
    r[14] = r[4];
    r[11] = r[7];
    r[13] = s16_of(r[5] - half(r[11]));
    r[12] = s16_of(r[6] - half(f.ld32(r[15] + kAh)));
    r[1] = s16_of(f.ld32(r[15] + kMode));
    if (r[1] == 1) add_camera(f);
    if (r[1] != 2) goto corners;
    r[4] = f.ld32(r[15] + kLayer);
    r[5] = 0;
    f.call(kLayerScroll, fn_8c08651c, 0x8c061950);
scrolled_x:
    r[13] = s16_of(r[13] + r[0]);
    r[4] = f.ld32(r[15] + kLayer);
    r[5] = 1;
    f.call(kLayerScroll, fn_8c08651c, 0x8c061964);
scrolled_y:
    r[12] = s16_of(r[12] + r[0]);
corners:
    r[2] = s16_of(f.ld32(r[15] + kAngle));
    if (r[2] == 0) {
        write_corners(f, r[14], r[11], f.ld32(r[15] + kAh), f.ld32(r[15] + kFlags));
        goto out;
    }
    write_corners(f, r[15] + kLocal, r[11], f.ld32(r[15] + kAh), f.ld32(r[15] + kFlags));
    f.st32(r[15] + kPivot, fpu::bits(float(s32(r[13] + half(r[11])))));
    f.st32(r[15] + kPivot + 4, fpu::bits(float(s32(r[12] + half(f.ld32(r[15] + kAh))))));
    f.st32(r[15] + kPivot + 8, f.ld32(r[15]));
    ctx.fpul = r[2];
    fpu::float_(ctx, 0);
    f.fld(1, kAngleDivisor);
    fpu::fdiv(ctx, 1, 0);
    fpu::ftrc(ctx, 0);
    f.st32(r[15] + kAngles, 0);
    f.st32(r[15] + kAngles + 4, 0);
    f.st32(r[15] + kAngles + 8, ctx.fpul);
    r[11] = 0;
rotate:
    r[4] = r[15] + kPivot;
    r[5] = r[15] + kLocal + kSize * r[11];
    r[6] = r[15] + kAngles;
    r[7] = r[15] + kResult;
    f.call(kRotate, fn_8c0d130c, 0x8c061c40);
rotated:
    r[1] = r[14] + kSize * r[11];
    f.st32(r[1] + kX, f.ld32(r[15] + kResult));
    f.st32(r[1] + kY, f.ld32(r[15] + kResult + 4));
    f.st32(r[1] + kZ, f.ld32(r[15]));
    r[11] += 1;
    if (s32(r[11]) < s32(kCount)) {
        f.loop_head(0x8c061c20);
        goto rotate;
    }
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the quad, r13 = left, r12 = top; the stack arguments from r15 + 20.
TAVUN_FUNCTION(fn_8c061dae) {
    constexpr u32 kArgs = 20;
    constexpr u32 kAh = kArgs, kDw = kArgs + 4, kDh = kArgs + 8, kFlags = kArgs + 12,
                  kMode = kArgs + 16, kLayer = kArgs + 20;
    Fn f(ctx, mem, resume_pc, 0x8c061dae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061dae: goto entry;
    case 0x8c061e10: goto scrolled_x;
    case 0x8c061e24: goto scrolled_y;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.fst(4, r[15]);
    r[14] = r[4];
    r[13] = s16_of(r[5] - half(r[7]));
    r[12] = s16_of(r[6] - half(f.ld32(r[15] + kAh)));
    r[1] = s16_of(f.ld32(r[15] + kMode));
    if (r[1] == 1) add_camera(f);
    if (r[1] != 2) goto corners;
    r[4] = f.ld32(r[15] + kLayer);
    r[5] = 0;
    f.call(kLayerScroll, fn_8c08651c, 0x8c061e10);
scrolled_x:
    r[13] = s16_of(r[13] + r[0]);
    r[4] = f.ld32(r[15] + kLayer);
    r[5] = 1;
    f.call(kLayerScroll, fn_8c08651c, 0x8c061e24);
scrolled_y:
    r[12] = s16_of(r[12] + r[0]);
corners:
    write_corners(f, r[14], f.ld32(r[15] + kDw), f.ld32(r[15] + kDh), f.ld32(r[15] + kFlags));
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0618ee, fn_8c0618ee, 0x8c061dae),
    TAVUN_ROW(0x8c061dae, fn_8c061dae, 0x8c061fba),
};

}  // namespace orvex::gen
