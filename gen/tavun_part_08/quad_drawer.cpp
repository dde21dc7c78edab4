// The quad list drawer: every QuadRecord becomes one textured strip of four corners, each
// rotated about the record's pivot. The vertex array and the three points handed to the
// rotation routine live in the drawer's own frame.
#include "gen/fpu.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_12/point_rotation.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kFilterSetter = 0x8c010516;
constexpr u32 kTextureBinder = 0x8c01307c;
constexpr u32 kRotate = 0x8c0d130c;  // r4 pivot, r5 point, r6 angles, r7 result
constexpr u32 kStrip = 0x8c0135f0;   // r4 vertices, r5 count, r6 1

// QuadRecord fields.
constexpr u32 kRecordSize = 96;
constexpr u32 kTexture = 0;
constexpr u32 kX = 2;
constexpr u32 kY = 4;
constexpr u32 kZ = 8;
constexpr u32 kU = 12;
constexpr u32 kV = 14;
constexpr u32 kWidth = 16;
constexpr u32 kHeight = 18;
constexpr u32 kFlags = 20;
constexpr u32 kScaleX = 24;
constexpr u32 kScaleY = 28;
constexpr u32 kTextureWidth = 32;
constexpr u32 kTextureHeight = 34;
constexpr u32 kColour = 36;
constexpr u32 kOffsetColour = 52;
constexpr u32 kPivotX = 68;
constexpr u32 kPivotY = 72;
constexpr u32 kPivotZ = 76;
constexpr u32 kAngles = 80;
constexpr u32 kFilter = 92;

// The frame: four 28-byte vertices (x, y, z, u, v, colour, offset colour), the pivot, the
// corner point and the rotation's result.
constexpr u32 kVertexSize = 28;
constexpr u32 kPivot = 112;
constexpr u32 kPoint = 124;
constexpr u32 kResult = 136;
constexpr u32 kFrame = 148;
}  // namespace

// r8 = the record, r9 = the count, r10 = the record number, r11/r12 = the x/y offsets,
// r13 = the corner number, fr12 = the depth offset; pr, r8-r13 and fr12 saved.
TAVUN_FUNCTION(fn_8c0941bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0941bc);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0941bc: goto entry;
    case 0x8c0941f0: goto record;
    case 0x8c094210: goto filtered;
    case 0x8c094230: goto bound;
    case 0x8c094400: goto corner;
    case 0x8c094430: goto rotated;
    case 0x8c094480: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 13; n >= 8; --n) f.push(r[n]);
    r[15] -= 4;
    f.fst(12, r[15]);
    r[15] -= kFrame;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = 0;
    r[11] = u32(s32(s16(r[6])));
    r[12] = u32(s32(s16(r[7])));
    fr[12] = fr[4];
record:
    if (r[10] >= r[9]) goto out;
    r[4] = f.ld32(r[8] + kFilter);
    if (r[4] == 0 || r[4] == 0x2000 || r[4] == 0x4000 || r[4] == 0x6000) f.call(kFilterSetter, fn_8c010516, 0x8c094210);
filtered:
    // The depth of all four corners.
    f.fld(0, r[8] + kZ);
    fpu::fadd(ctx, 12, 0);
    for (u32 k = 0; k < 4; ++k) f.fst(0, r[15] + kVertexSize * k + 8);
    r[4] = f.ld16(r[8] + kTexture) & 0xffff;
    f.call(kTextureBinder, fn_8c01307c, 0x8c094230);
bound:
    // Positions: x0 = X, x1 = X + scale_x * W (one multiply-add); the same for y.
    r[1] = f.ld16(r[8] + kX) + r[11];
    r[2] = f.ld16(r[8] + kY) + r[12];
    ctx.fpul = r[1];
    fpu::float_(ctx, 4);
    ctx.fpul = r[2];
    fpu::float_(ctx, 5);
    ctx.fpul = f.ld16(r[8] + kWidth) & 0xffff;
    fpu::float_(ctx, 6);
    ctx.fpul = f.ld16(r[8] + kHeight) & 0xffff;
    fpu::float_(ctx, 7);
    fr[8] = fr[4];
    f.fld(0, r[8] + kScaleX);
    fpu::fmac(ctx, 6, 8);
    fr[9] = fr[5];
    f.fld(0, r[8] + kScaleY);
    fpu::fmac(ctx, 7, 9);
    f.fst(4, r[15] + 0 * kVertexSize + 0);
    f.fst(5, r[15] + 0 * kVertexSize + 4);
    f.fst(4, r[15] + 1 * kVertexSize + 0);
    f.fst(9, r[15] + 1 * kVertexSize + 4);
    f.fst(8, r[15] + 2 * kVertexSize + 0);
    f.fst(5, r[15] + 2 * kVertexSize + 4);
    f.fst(8, r[15] + 3 * kVertexSize + 0);
    f.fst(9, r[15] + 3 * kVertexSize + 4);
    for (u32 k = 0; k < 4; ++k) {
        f.st32(r[15] + kVertexSize * k + 20, f.ld32(r[8] + kColour + 4 * k));
        f.st32(r[15] + kVertexSize * k + 24, f.ld32(r[8] + kOffsetColour + 4 * k));
    }
    // Texture coordinates: fr0 = u_left, fr1 = u_right, fr2 = v_top, fr3 = v_bottom.
    ctx.fpul = f.ld16(r[8] + kTextureWidth) & 0xffff;
    fpu::float_(ctx, 10);
    ctx.fpul = f.ld16(r[8] + kTextureHeight) & 0xffff;
    fpu::float_(ctx, 11);
    ctx.fpul = f.ld16(r[8] + kU) & 0xffff;
    fpu::float_(ctx, 0);
    fpu::fdiv(ctx, 10, 0);
    fr[1] = fr[6];
    fpu::fdiv(ctx, 10, 1);
    fpu::fadd(ctx, 0, 1);
    ctx.fpul = f.ld16(r[8] + kV) & 0xffff;
    fpu::float_(ctx, 2);
    fpu::fdiv(ctx, 11, 2);
    fr[3] = fr[7];
    fpu::fdiv(ctx, 11, 3);
    fpu::fadd(ctx, 2, 3);
    if (f.ld8(r[8] + kFlags) & 1) std::swap(fr[0], fr[1]);
    f.fst(0, r[15] + 0 * kVertexSize + 12);
    f.fst(2, r[15] + 0 * kVertexSize + 16);
    f.fst(0, r[15] + 1 * kVertexSize + 12);
    f.fst(3, r[15] + 1 * kVertexSize + 16);
    f.fst(1, r[15] + 2 * kVertexSize + 12);
    f.fst(2, r[15] + 2 * kVertexSize + 16);
    f.fst(1, r[15] + 3 * kVertexSize + 12);
    f.fst(3, r[15] + 3 * kVertexSize + 16);
    // The pivot: the quad's offset corner plus the record's pivot; its depth plus 0.0.
    f.fld(0, r[8] + kPivotX);
    fpu::fadd(ctx, 4, 0);
    f.fst(0, r[15] + kPivot);
    f.fld(0, r[8] + kPivotY);
    fpu::fadd(ctx, 5, 0);
    f.fst(0, r[15] + kPivot + 4);
    f.fld(0, r[8] + kPivotZ);
    fr[1] = 0.0f;
    fpu::fadd(ctx, 1, 0);
    f.fst(0, r[15] + kPivot + 8);
    r[13] = 0;
corner:
    f.st32(r[15] + kPoint, f.ld32(r[15] + kVertexSize * r[13]));
    f.st32(r[15] + kPoint + 4, f.ld32(r[15] + kVertexSize * r[13] + 4));
    f.st32(r[15] + kPoint + 8, f.ld32(r[15] + kVertexSize * r[13] + 8));
    r[4] = r[15] + kPivot;
    r[5] = r[15] + kPoint;
    r[6] = r[8] + kAngles;
    r[7] = r[15] + kResult;
    f.call(kRotate, fn_8c0d130c, 0x8c094430);
rotated:
    f.st32(r[15] + kVertexSize * r[13], f.ld32(r[15] + kResult));
    f.st32(r[15] + kVertexSize * r[13] + 4, f.ld32(r[15] + kResult + 4));
    r[13] += 1;
    if (r[13] < 4) {
        f.loop_head(0x8c094400);
        goto corner;
    }
    r[4] = r[15];
    r[5] = 4;
    r[6] = 1;
    f.call(kStrip, fn_8c0135f0, 0x8c094480);
drawn:
    r[8] += kRecordSize;
    r[10] += 1;
    f.loop_head(0x8c0941f0);
    goto record;
out:
    r[15] += kFrame;
    f.fld(12, r[15]);
    r[15] += 4;
    for (int n = 8; n <= 13; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0941bc, fn_8c0941bc, 0x8c0948fc),
};

}  // namespace orvex::gen
