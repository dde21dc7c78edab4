// Tiled image drawing: every tile is a four-vertex strip with its own texture key, placed row by
// row; mirroring reverses the order the tiles are placed in (not a quad's corner order) and
// picks the texture-coordinate group. A tile is translucent unless its blend bit is clear and
// the caller allows opaque tiles. Arithmetic is single precision; the steps are fused
// multiply-adds.
#include "gen/tavun_part_13/tiled_image_draw.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/quad_vertex.h"
#include "gen/records/scene_images.h"
#include "gen/records/tiled_placement.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace img = scene_images;
namespace tp = tiled_placement;
namespace qv = quad_vertex;

// The frame: the four vertices, then the position and the steps (f32).
constexpr u32 kQuad = 0;
constexpr u32 kPosX = 112, kPosY = 116, kQuadW = 120, kQuadH = 124, kColumnStep = 128, kRowStep = 132;
constexpr u32 kScale = 136;
constexpr u32 kFrame = 140;

float ldf(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void stf(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }

s32 cell_w(Fn& f, u32 image) { return s32(f.ld16(image + img::kTileWidth)); }
s32 cell_h(Fn& f, u32 image) { return s32(f.ld16(image + img::kTileHeight)); }
s32 columns(Fn& f, u32 image) { return s32(f.ld8(image + img::kColumns) & 0xff); }
s32 rows(Fn& f, u32 image) { return s32(f.ld8(image + img::kRows) & 0xff); }

// Strip mode of tile k: 0 (opaque) when its blend bit is clear and opaque tiles are allowed.
u32 strip_mode(Fn& f, u32 image, u32 k, u32 opaque_allowed) {
    const u32 bit = (f.ld8(image + img::kTranslucency + (k >> 3)) >> (7 - (k & 7))) & 1;
    return bit == 0 && opaque_allowed != 0 ? 0 : 1;
}

}  // namespace

// r14 = image, r13 = placement, r12 = key of tile 0, r11 = opaque flag, r10 = row, r9 = column,
// r8 = tile. Pushes r8-r14 and pr, then the frame above.
TAVUN_FUNCTION(fn_8c0de2ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0de2ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de2ac: goto entry;
    case 0x8c0de500: goto bound;
    case 0x8c0de510: goto begun;
    case 0x8c0de520: goto written;
    case 0x8c0de530: goto tile_drawn;
    case 0x8c0de540: goto column;
    case 0x8c0de560: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    for (unsigned n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = f.ld32(r[13] + tp::kFirstKey) + (r[6] & 1) * r[7];
    r[11] = r[1];
    {
        const float s = ldf(f, r[13] + tp::kScale);
        stf(f, r[15] + kScale, s);
        stf(f, r[15] + kQuadW, s * float(cell_w(f, r[14])));
        stf(f, r[15] + kQuadH, s * float(cell_h(f, r[14])));
        const u32 group = tp::kUvTable + tp::kUvGroupSize * (f.ld8(r[13] + tp::kFlags) & 3);
        for (u32 n = 0; n < qv::kCount; ++n) {
            const u32 v = r[15] + kQuad + qv::kSize * n;
            f.st32(v + qv::kZ, f.ld32(r[13] + tp::kZ));
            f.st32(v + qv::kU, f.ld32(group + tp::kUvPairSize * n));
            f.st32(v + qv::kV, f.ld32(group + tp::kUvPairSize * n + 4));
            f.st32(v + qv::kBaseColour, f.ld32(r[13] + tp::kBaseColour));
            f.st32(v + qv::kOffsetColour, f.ld32(r[13] + tp::kOffsetColour));
        }
        float y = float(s32(f.ld32(r[13] + tp::kY)) >> 16) - float(s32(f.ld16(r[13] + tp::kAnchorY))) * s;
        float step = float(cell_h(f, r[14]));
        if (f.ld8(r[13] + tp::kFlags) & tp::kMirrorY) {
            step = -float(cell_h(f, r[14]));
            y += float((rows(f, r[14]) - 1) * cell_h(f, r[14]));
        }
        stf(f, r[15] + kPosY, y);
        stf(f, r[15] + kRowStep, step);
    }
    r[8] = 0;
    r[10] = 0;
row:
    if (s32(r[10]) >= rows(f, r[14])) goto done;
    {
        const float s = ldf(f, r[15] + kScale);
        float x = float(s32(f.ld32(r[13] + tp::kX)) >> 16) - float(s32(f.ld16(r[13] + tp::kAnchorX))) * s;
        float step = float(cell_w(f, r[14]));
        if (f.ld8(r[13] + tp::kFlags) & tp::kMirrorX) {
            step = -float(cell_w(f, r[14]));
            x += float((columns(f, r[14]) - 1) * cell_w(f, r[14]));
        }
        stf(f, r[15] + kPosX, x);
        stf(f, r[15] + kColumnStep, step);
    }
    r[9] = 0;
column:
    if (s32(r[9]) >= columns(f, r[14])) goto row_done;
    {
        const float x = ldf(f, r[15] + kPosX), y = ldf(f, r[15] + kPosY);
        const float x1 = x + ldf(f, r[15] + kQuadW), y1 = y + ldf(f, r[15] + kQuadH);
        const float xs[qv::kCount] = {x, x, x1, x1}, ys[qv::kCount] = {y, y1, y, y1};
        for (u32 n = 0; n < qv::kCount; ++n) {
            stf(f, r[15] + kQuad + qv::kSize * n + qv::kX, xs[n]);
            stf(f, r[15] + kQuad + qv::kSize * n + qv::kY, ys[n]);
        }
    }
    r[4] = r[12] + r[8];
    f.call(0x8c0129c8, fn_8c0129c8, 0x8c0de500);
bound:
    r[4] = strip_mode(f, r[14], r[8], r[11]);
    f.call(0x8c015570, fn_8c015570, 0x8c0de510);
begun:
    r[4] = r[15] + kQuad;
    r[5] = qv::kCount;
    f.call(0x8c0155c4, fn_8c0155c4, 0x8c0de520);
written:
    f.call(0x8c01559e, fn_8c01559e, 0x8c0de530);
tile_drawn:
    stf(f, r[15] + kPosX, std::fmaf(ldf(f, r[15] + kScale), ldf(f, r[15] + kColumnStep), ldf(f, r[15] + kPosX)));
    r[8] += 1;
    r[9] += 1;
    f.loop_head(0x8c0de540);
    goto column;
row_done:
    stf(f, r[15] + kPosY, std::fmaf(ldf(f, r[15] + kScale), ldf(f, r[15] + kRowStep), ldf(f, r[15] + kPosY)));
    r[10] += 1;
    f.loop_head(0x8c0de560);
    goto row;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (unsigned n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0de2ac, fn_8c0de2ac, 0x8c0de6c2),
};

}  // namespace orvex::gen
