// World-space drawing helpers. The view-transform flag is read once per call; the camera words
// again for every element. In the transformed mode y becomes ((float)camera_y + -y) + K, K read
// from the helper's own literal at each use. Only x and y change; every other word is copied.
#include "gen/tavun_part_08/world_draw.h"

#include "gen/fpu.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/projected_lines.h"
#include "gen/tavun_part_00/projected_strips.h"
#include "gen/tavun_part_00/sprite_lines.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace world_draw;

namespace {

float camera(Fn& f, u32 word) { return float(s32(f.ld16(word))); }

// Screen y of world y `y`: plain, or mirrored about the literal K.
float screen_y(Fn& f, float y, bool transformed, u32 mirror) {
    if (!transformed) return y - camera(f, kCameraY);
    const float t = camera(f, kCameraY) + -y;
    return t + fpu::from_bits(f.ld32(mirror));
}

// The vertex helpers. Frame: the work array of `Capacity` vertices at r15, then the kept r4, r5,
// r6 and the flag; pr pushed above it. r1 = index, r2 = source, r3 = the work vertex.
template <u32 Self, u32 Size, u32 Capacity, u32 Mirror, u32 Plain, GuestFn PlainFn, u32 Transformed,
          GuestFn TransformedFn>
void draw_vertices(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kArgs = Size * Capacity;
    constexpr u32 kFrame = kArgs + 16;
    constexpr u32 kLoop = Self + 0x20;
    constexpr u32 kPlainDrawn = Self + 0x40;
    constexpr u32 kTransformedDrawn = Self + 0x48;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kLoop: goto convert;
    case kPlainDrawn: goto drawn;
    case kTransformedDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kArgs, r[4]);
    f.st32(r[15] + kArgs + 4, r[5]);
    f.st32(r[15] + kArgs + 8, r[6]);
    f.st32(r[15] + kArgs + 12, f.ld8(kViewTransformFlag) & 0xff);
    r[1] = 0;
    r[2] = r[4];
    r[3] = r[15];
convert:
    if (s32(r[1]) >= s32(f.ld32(r[15] + kArgs + 4))) goto converted;
    {
        const bool transformed = f.ld32(r[15] + kArgs + 12) != 0;
        const float x = fpu::from_bits(f.ld32(r[2] + kX)) - camera(f, kCameraX);
        f.st32(r[3] + kX, fpu::bits(x));
        const float y = screen_y(f, fpu::from_bits(f.ld32(r[2] + kY)), transformed, Mirror);
        f.st32(r[3] + kY, fpu::bits(y));
        for (u32 off = 8; off < Size; off += 4) f.st32(r[3] + off, f.ld32(r[2] + off));
    }
    r[2] += Size;
    r[3] += Size;
    r[1] += 1;
    f.loop_head(kLoop);
    goto convert;
converted:
    r[4] = r[15];
    r[5] = f.ld32(r[15] + kArgs + 4);
    r[6] = f.ld32(r[15] + kArgs + 8);
    if (f.ld32(r[15] + kArgs + 12) == 0) f.call(Plain, PlainFn, kPlainDrawn);
    else f.call(Transformed, TransformedFn, kTransformedDrawn);
drawn:
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

// The line helpers. Frame: LinePoint x 16 at r15, DepthPoint x 16 at r15 + 128, then the kept r6,
// r7, fr5 and the flag; pr pushed above it. r1 = index, r2 = source, r3 = the work point.
template <u32 Self, u32 Mirror, u32 Plain, GuestFn PlainFn, u32 Transformed, GuestFn TransformedFn>
void draw_lines(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kDepthPoints = 16 * kLinePointSize;
    constexpr u32 kArgs = kDepthPoints + 16 * kDepthPointSize;
    constexpr u32 kFrame = kArgs + 16;
    constexpr u32 kOpened = Self + 0x10;
    constexpr u32 kPlainLoop = Self + 0x30;
    constexpr u32 kTransformedLoop = Self + 0x38;
    constexpr u32 kDrawn = Self + 0x50;
    constexpr u32 kDepthDrawn = Self + 0x58;
    constexpr u32 kClosed = Self + 0x60;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kOpened: goto opened;
    case kPlainLoop: goto plain_point;
    case kTransformedLoop: goto transformed_point;
    case kDrawn: goto drawn;
    case kDepthDrawn: goto drawn;
    case kClosed: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kArgs, r[6]);
    f.st32(r[15] + kArgs + 4, r[7]);
    f.st32(r[15] + kArgs + 8, fpu::bits(ctx.fr[5]));
    f.call(0x8c014888, fn_8c014888, kOpened);
opened:
    f.st32(r[15] + kArgs + 12, f.ld8(kViewTransformFlag) & 0xff);
    r[1] = 0;
    r[2] = f.ld32(r[15] + kArgs);
    if (f.ld32(r[15] + kArgs + 12) != 0) {
        r[3] = r[15] + kDepthPoints;
        goto transformed_point;
    }
    r[3] = r[15];
plain_point:
    if (s32(r[1]) >= s32(f.ld32(r[15] + kArgs + 4))) {
        r[4] = r[15];
        r[5] = f.ld32(r[15] + kArgs + 4);
        ctx.fr[4] = fpu::from_bits(f.ld32(r[15] + kArgs + 8));
        f.call(Plain, PlainFn, kDrawn);
        goto drawn;
    }
    f.st32(r[3] + kX, fpu::bits(fpu::from_bits(f.ld32(r[2] + kX)) - camera(f, kCameraX)));
    f.st32(r[3] + kY, fpu::bits(screen_y(f, fpu::from_bits(f.ld32(r[2] + kY)), false, Mirror)));
    r[2] += kLinePointSize;
    r[3] += kLinePointSize;
    r[1] += 1;
    f.loop_head(kPlainLoop);
    goto plain_point;
transformed_point:
    if (s32(r[1]) >= s32(f.ld32(r[15] + kArgs + 4))) {
        r[4] = r[15] + kDepthPoints;
        r[5] = f.ld32(r[15] + kArgs + 4);
        f.call(Transformed, TransformedFn, kDepthDrawn);
        goto drawn;
    }
    f.st32(r[3] + kX, fpu::bits(fpu::from_bits(f.ld32(r[2] + kX)) - camera(f, kCameraX)));
    f.st32(r[3] + kY, fpu::bits(screen_y(f, fpu::from_bits(f.ld32(r[2] + kY)), true, Mirror)));
    f.st32(r[3] + kZ, f.ld32(r[15] + kArgs + 8));
    r[2] += kLinePointSize;
    r[3] += kDepthPointSize;
    r[1] += 1;
    f.loop_head(kTransformedLoop);
    goto transformed_point;
drawn:
    f.call(0x8c0148ca, fn_8c0148ca, kClosed);
closed:
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0932d8) {
    draw_vertices<0x8c0932d8, kTexVertexSize, 4, 0x8c0933d4, 0x8c0135f0, fn_8c0135f0, 0x8c0156ec,
                  fn_8c0156ec>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0937f8) {
    draw_vertices<0x8c0937f8, kColourVertexSize, 56, 0x8c0938f4, 0x8c013554, fn_8c013554, 0x8c014d88,
                  fn_8c014d88>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0934ae) {
    draw_lines<0x8c0934ae, 0x8c0935c0, 0x8c014878, fn_8c014878, 0x8c014c72, fn_8c014c72>(ctx, mem,
                                                                                        resume_pc);
}
TAVUN_FUNCTION(fn_8c093654) {
    draw_lines<0x8c093654, 0x8c093764, 0x8c01486c, fn_8c01486c, 0x8c014c2c, fn_8c014c2c>(ctx, mem,
                                                                                        resume_pc);
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0932d8, fn_8c0932d8, 0x8c093492),
    TAVUN_ROW(0x8c0934ae, fn_8c0934ae, 0x8c09363c),
    TAVUN_ROW(0x8c093654, fn_8c093654, 0x8c0937e0),
    TAVUN_ROW(0x8c0937f8, fn_8c0937f8, 0x8c09399a),
};

}  // namespace orvex::gen
