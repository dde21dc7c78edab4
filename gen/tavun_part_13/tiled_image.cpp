// The tiled image of a scene object: a SceneImage cut into a grid of equal tiles, drawn as one
// textured quad per tile with scaling, mirroring, a turn in the screen plane, translucency and
// the shade's darkening. Rows and tiles off the screen are skipped unless the image is turned.
// Arithmetic is single precision.
#include "gen/tavun_part_13/tiled_image.h"

#include "gen/fpu.h"
#include "gen/records/scene_images.h"
#include "gen/records/scene_object.h"
#include "gen/records/scene_stream.h"
#include "gen/records/textured_vertex.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_12/point_rotation.h"
#include "gen/tavun_part_12/segment_textures.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_object;
namespace tv = textured_vertex;

namespace {

// The scene stream's per-image tables (segment k is image k).
using scene_stream::kSegmentTextures;  // 12-byte texture-set record per image
using scene_stream::kSegmentFlags;     // u8 per image: bit 7 requested, bit 5 ready
constexpr u32 kImageOf = 0x8c0d8dc0;          // r4 image index: its SceneImage, or 0
constexpr u32 kRotate = 0x8c0d130c;           // r4 centre, r5 point, r6 angles, r7 destination
constexpr u32 kTileDepthScale = 0x8c0e0bc8;
constexpr u32 kTileRightLimit = 0x8c0e0eac;
constexpr u32 kTileRightLimitMirrored = 0x8c0e0f1c;
constexpr u32 kRequested = 0x80;
constexpr u32 kReady = 0x20;
constexpr s32 kScreenRight = 640;
constexpr s32 kScreenBottom = 480;
constexpr u32 kCorners = 4;

// The frame.
constexpr u32 kQuad = 0;          // 4 TexturedVertex
constexpr u32 kPoint = 96;        // f32 x, y, z
constexpr u32 kCentre = 108;      // f32 x, y, z
constexpr u32 kAngles = 120;      // u32 x 3
constexpr u32 kLeft = 132;        // s32
constexpr u32 kTop = 136;         // s32
constexpr u32 kW = 140;           // s32
constexpr u32 kH = 144;           // s32
constexpr u32 kCols = 148;        // u32
constexpr u32 kRows = 152;        // u32
constexpr u32 kBottom = 156;      // s32
constexpr u32 kCx = 160;          // s32
constexpr u32 kRotated = 164;     // u32
constexpr u32 kFrame = 168;

float fb(u32 v) { return fpu::from_bits(v); }
u32 fl(s32 v) { return fpu::bits(float(v)); }

}  // namespace

// Pushes r14 (the record), r13 (the image), r12 (the row), r11 (the column), r10 (the tile), r9
// (the corner) and pr, then the 168-byte frame above.
TAVUN_FUNCTION(fn_8c0e07a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0e07a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e07a0: goto entry;
    case 0x8c0e0810: goto image_found;
    case 0x8c0e0a40: goto copy_template;
    case 0x8c0e0a60: goto template_copied;
    case 0x8c0e0a80: goto set_bound;
    case 0x8c0e0aa0: goto next_row;
    case 0x8c0e0b00: goto next_column;
    case 0x8c0e0b80: goto turn_corner;
    case 0x8c0e0ba0: goto point_copied;
    case 0x8c0e0bb0: goto corner_turned;
    case 0x8c0e0c40: goto tile_bound;
    case 0x8c0e0c80: goto tile_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[1] = kSegmentFlags + (f.ld32(r[14] + kImageRef) >> 12) - 1;
    r[2] = f.ld8(r[1]) | kRequested;
    f.st8(r[1], r[2]);
    r[0] = 0;
    if (!(r[2] & kReady)) goto done;
    // The colour waits in r9 until the templates take it.
    r[9] = 0x00ffffff;
    if (u32(s32(s8(f.ld8(r[14] + kSlot)))) < u32(s32(s8(f.ld8(kShadeSlot))))) {
        r[1] = kShadeTable + kShadeEntrySize * (f.ld8(kShadeSlot) & 0xff);
        if (f.ld8(r[1]) != 0) {
            r[2] = (255 - (f.ld8(r[1] + 1) & 0xff)) & 0xff;
            r[9] = r[2] << 16 | r[2] << 8 | r[2];
        }
    }
    r[4] = (f.ld32(r[14] + kImageRef) >> 12) - 1;
    f.call(kImageOf, fn_8c0d8dc0, 0x8c0e0810);
image_found:
    r[13] = r[0];
    r[0] = 1;
    if (r[13] == 0) goto done;
    {
        const s32 sx = s32(f.ld16(r[14] + kScaleX)), sy = s32(f.ld16(r[14] + kScaleY));
        const s32 w = (s32(f.ld16(r[13] + scene_images::kTileWidth)) * sx) >> 8;
        const s32 h = (s32(f.ld16(r[13] + scene_images::kTileHeight)) * sy) >> 8;
        s32 left = s32(fpu::ftrc_value(fb(f.ld32(r[14] + kX)))) - ((s32(f.ld16(r[14] + kPivotX)) * sx) >> 8);
        s32 top = s32(fpu::ftrc_value(fb(f.ld32(r[14] + kY)))) - ((s32(f.ld16(r[14] + kPivotY)) * sy) >> 8);
        const s32 width = s32(f.ld16(r[14] + kWidth)), height = s32(f.ld16(r[14] + kHeight));
        const u32 alpha = f.ld8(r[14] + kAlpha) & 0xff;
        if (left > kScreenRight || left + width < 0 || top > kScreenBottom || top + height < 0 || alpha == 0 ||
            sx == 0 || sy == 0)
            goto done;
        f.st32(r[15] + kCols, f.ld8(r[13] + scene_images::kColumns) & 0xff);
        f.st32(r[15] + kRows, f.ld8(r[13] + scene_images::kRows) & 0xff);
        r[9] |= alpha << 24;
        const u32 z = fpu::bits(float(s32((f.ld8(r[14] + kSlot) & 0xff) + 200)) * fb(f.ld32(kTileDepthScale)));
        f.st32(r[14] + kZ, z);
        for (u32 i = 0; i < kCorners; ++i) {
            const u32 v = r[14] + kVertices + tv::kSize * i;
            f.st32(v + tv::kColour, r[9]);
            f.st32(v + tv::kU, fpu::bits(i >= 2 ? 1.0f : 0.0f));
            f.st32(v + tv::kV, fpu::bits((i & 1) ? 1.0f : 0.0f));
            f.st32(v + tv::kZ, z);
        }
        f.st32(r[15] + kAngles, 0);
        f.st32(r[15] + kAngles + 4, 0);
        f.st32(r[15] + kAngles + 8, f.ld32(r[14] + kAngle));
        for (u32 n = 0; n < 3; ++n) f.st32(r[15] + kCentre + 4 * n, f.ld32(r[14] + kX + 4 * n));
        s32 ww = w, hh = h;
        if (f.ld8(r[14] + kFlipX)) {
            left += width;
            ww = -w;
        }
        if (f.ld8(r[14] + kFlipY)) {
            top += height;
            hh = -h;
        }
        f.st32(r[15] + kLeft, u32(left));
        f.st32(r[15] + kTop, u32(top));
        f.st32(r[15] + kW, u32(ww));
        f.st32(r[15] + kH, u32(hh));
    }
    r[9] = 0;
copy_template:
    r[1] = r[15] + kQuad + tv::kSize * r[9];
    r[2] = r[14] + kVertices + tv::kSize * r[9];
    r[0] = tv::kSize;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0e0a60);
template_copied:
    r[9] += 1;
    if (r[9] < kCorners) {
        f.loop_head(0x8c0e0a40);
        goto copy_template;
    }
    f.st32(r[15] + kRotated, f.ld32(r[14] + kAngle) != 0);
    r[4] = kSegmentTextures + 12 * ((f.ld32(r[14] + kImageRef) >> 12) - 1);
    f.call(0x8c01306a, fn_8c01306a, 0x8c0e0a80);
set_bound:
    r[10] = 0;
    r[12] = 0;
next_row:
    if (s32(r[12]) >= s32(f.ld32(r[15] + kRows))) goto drawn;
    f.st32(r[15] + kBottom, f.ld32(r[15] + kTop) + f.ld32(r[15] + kH));
    if (!f.ld32(r[15] + kRotated)) {
        const s32 top = s32(f.ld32(r[15] + kTop)), bottom = s32(f.ld32(r[15] + kBottom));
        const bool visible = s32(f.ld32(r[15] + kH)) > 0 ? bottom >= 0 && top <= kScreenBottom
                                                          : top >= 0 && bottom <= kScreenBottom;
        if (!visible) {
            r[10] += f.ld32(r[15] + kCols);
            goto row_done;
        }
    }
    f.st32(r[15] + kCx, f.ld32(r[15] + kLeft));
    r[11] = 0;
next_column:
    if (s32(r[11]) >= s32(f.ld32(r[15] + kCols))) goto row_done;
    {
        const s32 cx = s32(f.ld32(r[15] + kCx)), w = s32(f.ld32(r[15] + kW));
        const u32 top = fl(s32(f.ld32(r[15] + kTop))), bottom = fl(s32(f.ld32(r[15] + kBottom)));
        const u32 x0 = fl(cx), x1 = fpu::bits(float(cx) + float(w));
        for (u32 i = 0; i < kCorners; ++i) {
            f.st32(r[15] + kQuad + tv::kSize * i + tv::kX, i >= 2 ? x1 : x0);
            f.st32(r[15] + kQuad + tv::kSize * i + tv::kY, (i & 1) ? bottom : top);
        }
        f.st32(r[15] + kCx, u32(cx + w));
    }
    if (!f.ld32(r[15] + kRotated)) goto tile_test;
    r[9] = 0;
turn_corner:
    r[1] = r[15] + kPoint;
    r[2] = r[15] + kQuad + tv::kSize * r[9];
    r[0] = 12;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0e0ba0);
point_copied:
    r[4] = r[15] + kCentre;
    r[5] = r[15] + kPoint;
    r[6] = r[15] + kAngles;
    r[7] = r[15] + kQuad + tv::kSize * r[9];
    f.call(kRotate, fn_8c0d130c, 0x8c0e0bb0);
corner_turned:
    r[9] += 1;
    if (r[9] < kCorners) {
        f.loop_head(0x8c0e0b80);
        goto turn_corner;
    }
    goto bind;
tile_test:
    {
        const float x0 = fb(f.ld32(r[15] + kQuad + tv::kX));
        const float x2 = fb(f.ld32(r[15] + kQuad + 2 * tv::kSize + tv::kX));
        const bool skip = s32(f.ld32(r[15] + kW)) > 0
                              ? x2 < 0.0f || x0 > fb(f.ld32(kTileRightLimit))
                              : x0 < 0.0f || x2 > fb(f.ld32(kTileRightLimitMirrored));
        if (skip) {
            r[10] += 1;
            goto column_done;
        }
    }
bind:
    r[4] = r[10];
    f.call(0x8c01307c, fn_8c01307c, 0x8c0e0c40);
tile_bound:
    r[6] = f.ld8(r[13] + scene_images::kTranslucency + (r[10] >> 3)) != 0 ? 1
           : (f.ld8(r[14] + kAlpha) & 0xff) == 0xff                     ? 0
                                                                          : 1;
    r[4] = r[15] + kQuad;
    r[5] = kCorners;
    f.call(0x8c0136a0, fn_8c0136a0, 0x8c0e0c80);
tile_drawn:
    r[10] += 1;
column_done:
    r[11] += 1;
    f.loop_head(0x8c0e0b00);
    goto next_column;
row_done:
    f.st32(r[15] + kTop, f.ld32(r[15] + kTop) + f.ld32(r[15] + kH));
    r[12] += 1;
    f.loop_head(0x8c0e0aa0);
    goto next_row;
drawn:
    r[0] = 1;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e07a0, fn_8c0e07a0, 0x8c0e0fa8),
};

}  // namespace orvex::gen
