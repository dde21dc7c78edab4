// Drawing of the draw list. Items are drawn in list order by kind; a zero item word and kinds
// above 3 are skipped. The list itself is left as it is.
#include "gen/tavun_part_08/draw_list.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/sprite_object.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_13/discs.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sprite_object;

namespace {
constexpr u32 kSetFilter = 0x8c010516;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBindEntry = 0x8c01307c;
constexpr u32 kTexturedStrip = 0x8c0932d8;
constexpr u32 kColourStrip = 0x8c0937f8;
constexpr u32 kCorner = world_draw::kTexVertexSize;

u32 corner(u32 item, u32 j) { return item + kItemVertices + kCorner * j; }
}  // namespace

// r14 = the entry index, r13 = the item; the frame holds the colour quad's four ColourVertex.
TAVUN_FUNCTION(fn_8c092dee) {
    constexpr u32 kFrame = 4 * world_draw::kColourVertexSize;
    Fn f(ctx, mem, resume_pc, 0x8c092dee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092dee: goto entry;
    case 0x8c092e00: goto fog_filled;
    case 0x8c092e08: goto list;
    case 0x8c092e10: goto item_loop;
    case 0x8c092e20: goto filtered;
    case 0x8c092e28: goto selected;
    case 0x8c092e30: goto bound;
    case 0x8c092e38: goto item_done;
    case 0x8c092e48: goto item_done;
    case 0x8c092e50: goto item_done;
    case 0x8c092e58: goto item_done;
    case 0x8c092e68: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    if (f.ld8(kEffectFlags) & kListFog) {
        ctx.fr[4] = fpu::from_bits(f.ld32(kEffectFogLevel));
        f.call(0x8c013796, fn_8c013796, 0x8c092e00);
        goto fog_filled;
    }
    goto list;
fog_filled:
    f.call(0x8c013756, fn_8c013756, 0x8c092e08);
list:
    r[14] = 0;
    goto item_loop;
item_done:
    r[14] += 1;
    f.loop_head(0x8c092e10);
item_loop:
    if (s32(r[14]) >= s32(f.ld16(kDrawListCount) & 0xffff)) goto list_done;
    r[13] = f.ld32(draw_entry(r[14]));
    if (r[13] == 0) goto item_done;
    switch (f.ld8(r[13] + kItemKind) & 0xff) {
    case 0:
        r[4] = f.ld32(r[13] + kItemFilter) != 0 ? 0x2000 : 0;
        f.call(kSetFilter, fn_8c010516, 0x8c092e20);
        goto filtered;
    case 1:
        for (u32 j = 0; j < 4; ++j) {
            const u32 out = r[15] + world_draw::kColourVertexSize * j;
            f.st32(out + world_draw::kX, f.ld32(corner(r[13], j) + world_draw::kX));
            f.st32(out + world_draw::kY, f.ld32(corner(r[13], j) + world_draw::kY));
            f.st32(out + world_draw::kZ, f.ld32(corner(r[13], j) + world_draw::kZ));
            f.st32(out + world_draw::kColour, f.ld32(corner(r[13], j) + world_draw::kBaseColour));
        }
        r[4] = r[15];
        r[5] = 4;
        r[6] = f.ld32(r[13] + kItemDrawMode);
        f.call(kColourStrip, fn_8c0937f8, 0x8c092e48);
        goto item_done;
    case 2:
        r[4] = r[13];
        f.call(0x8c092fe0, fn_8c092fe0, 0x8c092e50);
        goto item_done;
    case 3:
        r[4] = r[13];
        f.call(0x8c093054, fn_8c093054, 0x8c092e58);
        goto item_done;
    default:
        goto item_done;
    }
filtered:
    r[4] = f.ld32(r[13] + kItemTextureSet);
    f.call(kSelectSet, fn_8c01306a, 0x8c092e28);
selected:
    r[4] = f.ld16(r[13] + kItemTextureIndex);
    f.call(kBindEntry, fn_8c01307c, 0x8c092e30);
bound:
    r[4] = r[13] + kItemVertices;
    r[5] = 4;
    r[6] = f.ld32(r[13] + kItemDrawMode);
    r[7] = 0;
    f.call(kTexturedStrip, fn_8c0932d8, 0x8c092e38);
    goto item_done;
list_done:
    if (f.ld8(kEffectFlags) & kListFog) f.call(0x8c01375c, fn_8c01375c, 0x8c092e68);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Disc: centre corner 0 less the camera, radius |x0 - x2| / 2, 56 segments, alpha scale 1.0.
TAVUN_FUNCTION(fn_8c092fe0) {
    Fn f(ctx, mem, resume_pc, 0x8c092fe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092fe0: goto entry;
    case 0x8c093000: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    {
        const float x0 = fpu::from_bits(f.ld32(corner(r[4], 0) + world_draw::kX));
        const float x2 = fpu::from_bits(f.ld32(corner(r[4], 2) + world_draw::kX));
        ctx.fr[5] = x0 - float(s32(f.ld16(world_draw::kCameraX)));
        ctx.fr[6] = fpu::from_bits(f.ld32(corner(r[4], 0) + world_draw::kY)) -
                    float(s32(f.ld16(world_draw::kCameraY)));
        ctx.fr[8] = std::fabs(x0 - x2) / 2.0f;
    }
    ctx.fr[7] = fpu::from_bits(f.ld32(corner(r[4], 0) + world_draw::kZ));
    ctx.fr[4] = 1.0f;
    r[4] = f.ld32(corner(r[4], 0) + world_draw::kBaseColour);
    r[5] = 56;
    f.call(0x8c0e1d52, fn_8c0e1d52, 0x8c093000);
drawn:
    ctx.pr = f.pop();
    return f.rts();
}

// Tiled grid: r14 = the item. Frame: the corners' x, y, z as found (12 words), then z_offset,
// index, w, h, row and column.
TAVUN_FUNCTION(fn_8c093054) {
    constexpr u32 kZOffset = 48, kIndex = 52, kW = 56, kH = 60, kRow = 64, kColumn = 68, kFrame = 72;
    Fn f(ctx, mem, resume_pc, 0x8c093054);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c093054: goto entry;
    case 0x8c093070: goto row_loop;
    case 0x8c093078: goto column_loop;
    case 0x8c093090: goto bound;
    case 0x8c0930a0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    for (u32 j = 0; j < 4; ++j)
        for (u32 k = 0; k < 3; ++k) f.st32(r[15] + 12 * j + 4 * k, f.ld32(corner(r[14], j) + 4 * k));
    f.st32(r[15] + kZOffset, fpu::bits(0.0f));
    f.st32(r[15] + kIndex, f.ld16(r[14] + kItemTextureIndex));
    f.st32(r[15] + kW, f.ld16(r[14] + kItemTileWidth) & 0xffff);
    f.st32(r[15] + kH, f.ld16(r[14] + kItemTileHeight) & 0xffff);
    f.st32(r[15] + kRow, 0);
row_loop:
    if (s32(f.ld32(r[15] + kRow)) >= s32(f.ld8(r[14] + kItemTileRows) & 0xff)) goto out;
    f.st32(r[15] + kColumn, 0);
column_loop:
    if (s32(f.ld32(r[15] + kColumn)) >= s32(f.ld8(r[14] + kItemTileColumns) & 0xff)) {
        f.st32(r[15] + kRow, f.ld32(r[15] + kRow) + 1);
        f.loop_head(0x8c093070);
        goto row_loop;
    }
    r[4] = f.ld32(r[15] + kIndex);
    f.call(kBindEntry, fn_8c01307c, 0x8c093090);
bound:
    {
        const float dx = float(s32(f.ld32(r[15] + kW) * f.ld32(r[15] + kColumn)));
        const float dy = float(s32(f.ld32(r[15] + kH) * f.ld32(r[15] + kRow)));
        const float dz = fpu::from_bits(f.ld32(r[15] + kZOffset));
        for (u32 j = 0; j < 4; ++j) {
            const u32 saved = r[15] + 12 * j;
            f.st32(corner(r[14], j) + world_draw::kX, fpu::bits(fpu::from_bits(f.ld32(saved)) + dx));
            f.st32(corner(r[14], j) + world_draw::kY, fpu::bits(fpu::from_bits(f.ld32(saved + 4)) + dy));
            f.st32(corner(r[14], j) + world_draw::kZ, fpu::bits(fpu::from_bits(f.ld32(saved + 8)) + dz));
        }
    }
    r[4] = r[14] + kItemVertices;
    r[5] = 4;
    r[6] = f.ld32(r[14] + kItemDrawMode);
    r[7] = 0;
    f.call(kTexturedStrip, fn_8c0932d8, 0x8c0930a0);
drawn:
    f.st32(r[15] + kZOffset, fpu::bits(fpu::from_bits(f.ld32(r[15] + kZOffset)) +
                                       fpu::from_bits(f.ld32(kTileZStep))));
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    f.st32(r[15] + kColumn, f.ld32(r[15] + kColumn) + 1);
    f.loop_head(0x8c093078);
    goto column_loop;
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c092dee, fn_8c092dee, 0x8c092fd4),
    TAVUN_ROW(0x8c092fe0, fn_8c092fe0, 0x8c093046),
    TAVUN_ROW(0x8c093054, fn_8c093054, 0x8c0932c6),
};

}  // namespace orvex::gen
