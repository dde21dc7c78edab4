// Strip drawing. Corners are 16-bit values (sums wrap); w and h truncate scale * the cell size
// literal. The shadow copy stands on (modes 0, 2) or hangs below (modes 1, 3) the floor line,
// black for modes 0-1 and white for 2-3, with the stage's alpha for the floor reference.
// Choices of ours: a negative cell count draws nothing, as 0 does; a shadow mode outside 0-3
// skips the shadow quad (the guest would draw it from stale frame words with colour 0).
#include "gen/tavun_part_08/strip_drawing.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/sprite_object.h"
#include "gen/records/tile_strip.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_10/floor_shadow.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace tile_strip;

namespace {
constexpr u32 kStripVTable = 0x8c1112f4;
constexpr u32 kCellEdge = 0x8c08dc40;  // K1
constexpr u32 kShadowMode = 0x8c35ab2c;
constexpr u32 kShadowScale = 0x8c35ab30;  // K2
constexpr u32 kDebugFlags = 0x8c35ab38;
constexpr u32 kShadowAlpha = 0x8c0b7a9c;
constexpr u32 kFloorLine = 672;

// Frame: the v table copy, the shadow quad, corner x[4], y[4], shadow y[4] (s16), the shadow
// colour, w, h (s16) and v1.
constexpr u32 kVTable = 0, kShadowQuad = 64, kCornerX = 176, kCornerY = 184, kShadowYs = 192,
              kShadowColour = 200, kW = 204, kH = 206, kV1 = 208, kFrame = 212;

u32 trunc16(float v) { return u32(s32(s16(u16(fpu::ftrc_value(double(v)))))); }

u32 header_choice(Fn& f, u32 strip) {
    if (f.ld32(kDebugFlags) & 0x80000000u) return 0;
    return f.ld32(f.ld32(strip + kDrawParams) + sprite_object::kDrawMode);
}
}  // namespace

// r14 = the strip, r13 = the palette number.
TAVUN_FUNCTION(fn_8c08db72) {
    Fn f(ctx, mem, resume_pc, 0x8c08db72);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08db72: goto entry;
    case 0x8c08db90: goto copied;
    case 0x8c08dba0: goto selected;
    case 0x8c08dbb0: goto paletted;
    case 0x8c08dbc0: goto bound;
    case 0x8c08dbd0: goto drawn;
    case 0x8c08dbe0: goto alpha;
    case 0x8c08dbf0: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[1] = r[15] + kVTable;
    r[2] = kStripVTable;
    r[0] = 64;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c08db90);
copied:
    f.st32(r[15] + kShadowColour, 0);
    if (s32(f.ld16(r[14] + kCellCount)) <= 0) goto out;
    r[4] = kStripTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c08dba0);
selected:
    r[4] = f.ld32(r[14] + kCell);
    r[5] = r[13];
    f.call(0x8c0124c2, fn_8c0124c2, 0x8c08dbb0);
paletted:
    r[4] = f.ld32(r[14] + kCell);
    f.call(0x8c01307c, fn_8c01307c, 0x8c08dbc0);
bound:
    {
        const s32 n = s32(f.ld16(r[14] + kCellCount));
        f.st32(r[15] + kV1, f.ld32(r[15] + kVTable + 4 * u32(n - 1)));
        const float k1 = fpu::from_bits(f.ld32(kCellEdge));
        const float sx = fpu::from_bits(f.ld32(r[14] + kScaleX));
        const float sy = fpu::from_bits(f.ld32(r[14] + kScaleY));
        f.st16(r[15] + kW, trunc16(sx * k1));
        f.st16(r[15] + kH, trunc16((sy * float(n)) * k1));
        const u32 flip = f.ld8(r[14] + kFlip) & 0xff;
        const u32 x = f.ld16(r[14] + kX), y = f.ld16(r[14] + kY);
        const u32 w = f.ld16(r[15] + kW), h = f.ld16(r[15] + kH);
        const u32 x2 = (flip & 2) ? x - w : x + w;
        const u32 y1 = (flip & 1) ? y - h : y + h;
        const u32 xs[4] = {x, x, x2, x2};
        const u32 ys[4] = {y, y1, y, y1};
        for (u32 k = 0; k < 4; ++k) {
            f.st16(r[15] + kCornerX + 2 * k, xs[k]);
            f.st16(r[15] + kCornerY + 2 * k, ys[k]);
        }
        const u32 quad = f.ld32(r[14] + kQuadPtr);
        for (u32 k = 0; k < 4; ++k) {
            const u32 v = quad + world_draw::kTexVertexSize * k;
            f.st32(v + world_draw::kX, fpu::bits(float(s32(f.ld16(r[15] + kCornerX + 2 * k)))));
            f.st32(v + world_draw::kY, fpu::bits(float(s32(f.ld16(r[15] + kCornerY + 2 * k)))));
            f.st32(v + world_draw::kU, fpu::bits(k < 2 ? 0.0f : 1.0f));
            f.st32(v + world_draw::kV, (k & 1) ? f.ld32(r[15] + kV1) : fpu::bits(0.0f));
        }
        r[4] = quad;
    }
    r[5] = 4;
    r[6] = header_choice(f, r[14]);
    r[7] = 0;
    f.call(0x8c0932d8, fn_8c0932d8, 0x8c08dbd0);
drawn:
    if ((f.ld8(r[14] + kShadowFlag) & 0xff) == 0) goto out;
    if ((f.ld8(kShadowMode) & 0xff) > 3) goto out;
    {
        const s32 floor_ref = s32(f.ld16(r[14] + kShadowY));
        const float g = float(s32(s16(u16(kFloorLine - u32(floor_ref)))));
        const bool mirrored = (f.ld8(kShadowMode) & 1) != 0;
        for (u32 k = 0; k < 4; ++k) {
            const s32 y = s32(f.ld16(r[15] + kCornerY + 2 * k));
            const float d = float(floor_ref - y);
            const float k2 = fpu::from_bits(f.ld32(kShadowScale));
            const float top = float(y) + d;
            const float sy = mirrored ? std::fmaf(k2, d, top) + g : (top - d * k2) + g;
            f.st16(r[15] + kShadowYs + 2 * k, trunc16(sy));
        }
    }
    r[4] = f.ld16(r[14] + kShadowY);
    f.call(kShadowAlpha, fn_8c0b7a9c, 0x8c08dbe0);
alpha:
    {
        const u32 mode = f.ld8(kShadowMode) & 0xff;
        u32 colour = (r[0] & 0xff) << 24;
        if (mode == 2 || mode == 3) colour |= 0x00ffffff;
        f.st32(r[15] + kShadowColour, colour);
        const u32 quad = f.ld32(r[14] + kQuadPtr);
        for (u32 k = 0; k < 4; ++k) {
            const u32 v = r[15] + kShadowQuad + world_draw::kTexVertexSize * k;
            const u32 src = quad + world_draw::kTexVertexSize * k;
            f.st32(v + world_draw::kX, fpu::bits(float(s32(f.ld16(r[15] + kCornerX + 2 * k)))));
            f.st32(v + world_draw::kY, fpu::bits(float(s32(f.ld16(r[15] + kShadowYs + 2 * k)))));
            f.st32(v + world_draw::kZ, f.ld32(r[14] + kShadowZ));
            f.st32(v + world_draw::kU, f.ld32(src + world_draw::kU));
            f.st32(v + world_draw::kV, f.ld32(src + world_draw::kV));
            f.st32(v + world_draw::kBaseColour, f.ld32(r[15] + kShadowColour));
            f.st32(v + world_draw::kOffsetColour, 0);
        }
    }
    r[4] = r[15] + kShadowQuad;
    r[5] = 4;
    r[6] = header_choice(f, r[14]);
    r[7] = 0;
    f.call(0x8c0932d8, fn_8c0932d8, 0x8c08dbf0);
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08db72, fn_8c08db72, 0x8c08e3f6),
};

}  // namespace orvex::gen
