// Sprite quads with pivot, scale and rotation. The corner build keeps the four corners relative
// to the pivot in the record; the drawing routine turns each through a matrix built from the
// default matrix, the scale and the rotation, and draws them as one textured strip. Corner
// arithmetic is single precision (the routines run with FPSCR.PR clear).
#include "gen/tavun_part_13/sprite_quads.h"

#include "gen/fpu.h"
#include "gen/records/background_state.h"
#include "gen/records/sprite.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_13/sprite_strips.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sprite;

namespace {

constexpr u32 kAngleFactor = 0x8c0df0d8;  // f32 in the drawing routine's code
constexpr u32 kDebugFormat = 0x8c113044;
constexpr u32 kDebugCell = 0x000a000a;
constexpr u32 kHalfPixel = 0x8000;
constexpr u32 kVertices = 4;

// The drawing routine's frame.
constexpr u32 kMatrix = 0;                        // 16 floats
constexpr u32 kPoint = 64;                        // x, y, z
constexpr u32 kTransformed = 76;                  // x', y', z'
constexpr u32 kOut = 88;                          // 4 StripVertex
constexpr u32 kDrawX = kOut + kVertices * kVertexSize;  // f32 X
constexpr u32 kDrawY = kDrawX + 4;                // f32 Y
constexpr u32 kDrawFrame = kDrawY + 4;            // 208

u32 fl(s32 v) { return fpu::bits(float(v)); }
float fb(u32 v) { return fpu::from_bits(v); }

}  // namespace

// Corners 0-3 relative to the pivot, each stored x, y, z, u, v, base and offset colour; each
// texture coordinate one single-precision division by the texture size.
TAVUN_FUNCTION(fn_8c0dec08) {
    Fn f(ctx, mem, resume_pc, 0x8c0dec08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dec08: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    {
        const u32 region = f.ld32(r[4] + quad::kRegionTable) + 8 * f.ld16(r[4] + quad::kRegionIndex);
        const s32 x = s32(f.ld16(region + kRegionX)), y = s32(f.ld16(region + kRegionY));
        const s32 w = s32(f.ld16(region + kRegionW)), h = s32(f.ld16(region + kRegionH));
        const s32 px = s32(f.ld16(r[4] + quad::kPivotX)), py = s32(f.ld16(r[4] + quad::kPivotY));
        const float size = fb(f.ld32(r[4] + quad::kTextureSize));
        for (u32 c = 0; c < kVertices; ++c) {
            const u32 v = r[4] + quad::kCornerVertices + kVertexSize * c;
            f.st32(v + kX, fl((c >= 2 ? w : 0) - px));
            f.st32(v + kY, fl(((c & 1) ? h : 0) - py));
            f.st32(v + kZ, f.ld32(r[4] + quad::kZ));
            f.st32(v + kU, fpu::bits(float(x + (c >= 2 ? w : 0)) / size));
            f.st32(v + kV, fpu::bits(float(y + ((c & 1) ? h : 0)) / size));
            f.st32(v + kBaseColour, f.ld32(r[4] + quad::kBaseColour));
            f.st32(v + kOffsetColour, f.ld32(r[4] + quad::kOffsetColour));
        }
    }
    return f.rts();
}

// The template's fields in its order, offset colour 0, the region table, then the corner build.
// Pushes pr.
TAVUN_FUNCTION(fn_8c0dee26) {
    Fn f(ctx, mem, resume_pc, 0x8c0dee26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dee26: goto entry;
    case 0x8c0deed8: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + quad::kX, f.ld16(r[5] + quad_template::kX) << 16);
    f.st32(r[4] + quad::kY, f.ld16(r[5] + quad_template::kY) << 16);
    f.st32(r[4] + quad::kZ, f.ld32(r[5] + quad_template::kZ));
    f.st16(r[4] + quad::kPivotX, f.ld16(r[5] + quad_template::kPivotX));
    f.st16(r[4] + quad::kPivotY, f.ld16(r[5] + quad_template::kPivotY));
    f.st32(r[4] + quad::kScaleX, f.ld32(r[5] + quad_template::kScaleX));
    f.st32(r[4] + quad::kScaleY, f.ld32(r[5] + quad_template::kScaleY));
    f.st32(r[4] + quad::kAngle, f.ld32(r[5] + quad_template::kAngle));
    f.st32(r[4] + quad::kTextureSize, f.ld32(r[5] + quad_template::kTextureSize));
    f.st8(r[4] + quad::kFlags, f.ld8(r[5] + quad_template::kFlags));
    f.st8(r[4] + quad::kFlip, f.ld8(r[5] + quad_template::kFlip));
    f.st16(r[4] + quad::kStripKind, f.ld16(r[5] + quad_template::kStripKind));
    f.st16(r[4] + quad::kRegionIndex, f.ld16(r[5] + quad_template::kRegionIndex));
    f.st32(r[4] + quad::kBaseColour, f.ld32(r[5] + quad_template::kBaseColour));
    f.st32(r[4] + quad::kOffsetColour, 0);
    f.st32(r[4] + quad::kRegionTable, r[6]);
    f.call(0x8c0dec08, fn_8c0dec08, 0x8c0deed8);
built:
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes r14 (the record), r13 (the texture set), r12 (the corner), r11 (the matrix push's
// result) and pr, then a 208-byte frame: the matrix M at +0, the point at +64, its transform at
// +76, the four output StripVertex at +88, X and Y at +200 and +204. The transform is popped
// only when the push stored it.
TAVUN_FUNCTION(fn_8c0deee6) {
    Fn f(ctx, mem, resume_pc, 0x8c0deee6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0deee6: goto entry;
    case 0x8c0def10: goto board_read;
    case 0x8c0def6c: goto printed;
    case 0x8c0defa0: goto pushed;
    case 0x8c0defb0: goto corner;
    case 0x8c0defbc: goto defaulted;
    case 0x8c0defd0: goto scaled;
    case 0x8c0defea: goto rotated;
    case 0x8c0df010: goto transformed;
    case 0x8c0df07a: goto popped;
    case 0x8c0df086: goto set_bound;
    case 0x8c0df092: goto texture_bound;
    case 0x8c0df09e: goto filtered;
    case 0x8c0df0ac: goto begun;
    case 0x8c0df0ba: goto written;
    case 0x8c0df0c2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kDrawFrame;
    r[14] = r[4];
    r[13] = r[5];
    if (!(f.ld8(r[14] + quad::kFlags) & quad::kDebugMove)) goto placed;
    r[4] = 0;
    f.call(0x8c0f5266, fn_8c0f5266, 0x8c0def10);
board_read:
    r[1] = f.ld32(r[0]);
    if (r[1] & 1) f.st32(r[14] + quad::kY, f.ld32(r[14] + quad::kY) - kHalfPixel);
    if (r[1] & 2) f.st32(r[14] + quad::kY, f.ld32(r[14] + quad::kY) + kHalfPixel);
    if (r[1] & 4) f.st32(r[14] + quad::kX, f.ld32(r[14] + quad::kX) - kHalfPixel);
    if (r[1] & 8) f.st32(r[14] + quad::kX, f.ld32(r[14] + quad::kX) + kHalfPixel);
    f.push(u32(s32(f.ld32(r[14] + quad::kY)) >> 16));
    f.push(u32(s32(f.ld32(r[14] + quad::kX)) >> 16));
    f.push(kDebugFormat);
    r[4] = kDebugCell;
    f.call(0x8c01401c, fn_8c01401c, 0x8c0def6c);
printed:
    r[15] += 12;
placed:
    f.st32(r[15] + kDrawX, fl(s32(f.ld32(r[14] + quad::kX)) >> 16));
    f.st32(r[15] + kDrawY, fl(s32(f.ld32(r[14] + quad::kY)) >> 16));
    f.call(0x8c0131b8, fn_8c0131b8, 0x8c0defa0);
pushed:
    r[11] = r[0];
    r[12] = 0;
corner:
    r[4] = r[15] + kMatrix;
    f.call(0x8c013454, fn_8c013454, 0x8c0defbc);
defaulted:
    r[4] = r[15] + kMatrix;
    f.fld(4, r[14] + quad::kScaleX);
    f.fld(5, r[14] + quad::kScaleY);
    ctx.fr[6] = 1.0f;
    f.call(0x8c01334c, fn_8c01334c, 0x8c0defd0);
scaled:
    r[4] = r[15] + kMatrix;
    f.fld(1, r[14] + quad::kAngle);
    f.fld(2, kAngleFactor);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[5] = ctx.fpul;
    f.call(0x8c0132b0, fn_8c0132b0, 0x8c0defea);
rotated:
    r[1] = r[14] + quad::kCornerVertices + kVertexSize * r[12];
    f.st32(r[15] + kPoint, f.ld32(r[1] + kX));
    f.st32(r[15] + kPoint + 4, f.ld32(r[1] + kY));
    f.st32(r[15] + kPoint + 8, f.ld32(r[1] + kZ));
    r[4] = r[15] + kMatrix;
    r[5] = r[15] + kPoint;
    r[6] = r[15] + kTransformed;
    f.call(0x8c0131f0, fn_8c0131f0, 0x8c0df010);
transformed:
    {
        const u32 out = r[15] + kOut + kVertexSize * r[12];
        const u32 entry = kCornerMapTable + kCornerMapEntrySize * ((f.ld8(r[14] + quad::kFlip) & 3) * 4 + r[12]);
        const u32 corners = r[14] + quad::kCornerVertices;
        f.st32(out + kX, fpu::bits(fb(f.ld32(r[15] + kTransformed)) + fb(f.ld32(r[15] + kDrawX))));
        f.st32(out + kY, fpu::bits(fb(f.ld32(r[15] + kTransformed + 4)) + fb(f.ld32(r[15] + kDrawY))));
        f.st32(out + kZ, f.ld32(r[15] + kTransformed + 8));
        f.st32(out + kU, f.ld32(corners + kVertexSize * f.ld32(entry) + kU));
        f.st32(out + kV, f.ld32(corners + kVertexSize * f.ld32(entry + 4) + kV));
        f.st32(out + kBaseColour, f.ld32(r[14] + quad::kBaseColour));
        f.st32(out + kOffsetColour, f.ld32(r[14] + quad::kOffsetColour));
    }
    r[12] += 1;
    if (r[12] < kVertices) {
        f.loop_head(0x8c0defb0);
        goto corner;
    }
    if (r[11] == 0) goto popped;
    f.call(0x8c013188, fn_8c013188, 0x8c0df07a);
popped:
    r[4] = r[13];
    f.call(0x8c01306a, fn_8c01306a, 0x8c0df086);
set_bound:
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, 0x8c0df092);
texture_bound:
    r[4] = 0;
    f.call(0x8c010516, fn_8c010516, 0x8c0df09e);
filtered:
    r[4] = f.ld16(r[14] + quad::kStripKind) & 0xffff;
    f.call(0x8c015570, fn_8c015570, 0x8c0df0ac);
begun:
    r[4] = r[15] + kOut;
    r[5] = kVertices;
    f.call(0x8c0155c4, fn_8c0155c4, 0x8c0df0ba);
written:
    f.call(0x8c01559e, fn_8c01559e, 0x8c0df0c2);
done:
    r[15] += kDrawFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pushes r14 (the record) and pr, then the 164-byte SpriteQuad; the stack arguments start 172
// bytes up. Stores the arguments in their table's order, then builds and draws.
TAVUN_FUNCTION(fn_8c0df8ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0df8ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0df8ac: goto entry;
    case 0x8c0df9a4: goto built;
    case 0x8c0df9b2: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= quad::kSize;
    r[14] = r[15];
    {
        const u32 args = r[15] + quad::kSize + 8;
        f.st16(r[14] + quad::kRegionIndex, r[4]);
        f.st32(r[14] + quad::kX, r[5]);
        f.st32(r[14] + quad::kY, r[6]);
        f.st16(r[14] + quad::kPivotX, r[7]);
        f.fst(4, r[14] + quad::kZ);
        f.fst(5, r[14] + quad::kTextureSize);
        f.fst(6, r[14] + quad::kScaleX);
        f.fst(7, r[14] + quad::kScaleY);
        f.st16(r[14] + quad::kPivotY, f.ld32(args));
        f.st32(r[14] + quad::kBaseColour, f.ld32(args + 4));
        f.st32(r[14] + quad::kOffsetColour, f.ld32(args + 8));
        f.st32(r[14] + quad::kAngle, f.ld32(args + 12));
        f.st8(r[14] + quad::kFlags, f.ld32(args + 16));
        f.st8(r[14] + quad::kFlip, f.ld32(args + 20));
        f.st16(r[14] + quad::kStripKind, f.ld32(args + 24));
        f.st32(r[14] + quad::kRegionTable,
               f.ld32(background_state::kBlock + background_state::kSpriteRegionTable));
    }
    r[4] = r[14];
    f.call(0x8c0dec08, fn_8c0dec08, 0x8c0df9a4);
built:
    r[4] = r[14];
    r[5] = f.ld32(r[15] + quad::kSize + 8 + 32);
    f.call(0x8c0deee6, fn_8c0deee6, 0x8c0df9b2);
drawn:
    r[15] += quad::kSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dec08, fn_8c0dec08, 0x8c0dee26),
    TAVUN_ROW(0x8c0dee26, fn_8c0dee26, 0x8c0deee6),
    TAVUN_ROW(0x8c0deee6, fn_8c0deee6, 0x8c0df1dc),
    TAVUN_ROW(0x8c0df8ac, fn_8c0df8ac, 0x8c0df9cc),
};

}  // namespace orvex::gen
