// The scene image upload: for each entry of the load list, the palette, the texels of every tile
// and the texture-set entries, each only when the step mask and the entry both ask for it.
#include "gen/tavun_part_13/scene_image_upload.h"

#include "gen/records/scene_images.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_13/tiled_image_setup.h"
#include "gen/tavun_part_14/texture_reload.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_images;

namespace {

constexpr u32 kBuildTextureSet = 0x8c0de74c;  // r4 image, r5 set, r6 bank, r7 first, stack block
constexpr u32 kRawTexels = 0x40000000;
constexpr u32 kBankEntries = 16;

}  // namespace

// Pushes r14 to r9 and pr: r14 the step mask, r13 the entry index, r12 the entry, r11 the tile,
// r10 the texture number of tile 0, r9 the tile count. Tile j's texels lie j times the signed
// 16 x 16 to 32-bit product of the tile sizes past the image's texels.
TAVUN_FUNCTION(fn_8c0e0172) {
    Fn f(ctx, mem, resume_pc, 0x8c0e0172);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e0172: goto entry;
    case 0x8c0e0190: goto next_entry;
    case 0x8c0e01d4: goto format_set;
    case 0x8c0e01f0: goto palette_done;
    case 0x8c0e0230: goto next_tile;
    case 0x8c0e0264: goto tile_loaded;
    case 0x8c0e02b0: goto entries_built;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
next_entry:
    if (s32(r[13]) >= s32(f.ld8(kLoadCount) & 0xff)) goto done;
    r[12] = kLoadList + kLoadEntrySize * r[13];
    if (!(r[14] & kStepPalette) || !(f.ld8(r[12] + kEntrySteps) & kStepPalette)) goto texels;
    r[4] = f.ld8(f.ld32(r[12] + kEntryImage) + kPaletteFormat) & 0xff;
    f.call(0x8c012530, fn_8c012530, 0x8c0e01d4);
format_set:
    r[1] = f.ld32(r[12] + kEntryImage);
    r[4] = (f.ld8(f.ld32(r[12] + kEntryGroup) + kGroupPaletteBank) & 0xff) * kBankEntries;
    r[5] = f.ld16(r[1] + kPaletteSize);
    r[6] = r[1] + f.ld32(r[1] + kPaletteOffset);
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c0e01f0);
palette_done:
texels:
    if (!(r[14] & kStepTexels) || !(f.ld8(r[12] + kEntrySteps) & kStepTexels)) goto entries;
    r[1] = f.ld32(r[12] + kEntryImage);
    r[10] = f.ld32(f.ld32(r[12] + kEntryGroup) + kGroupFirstTexture) +
            f.ld32(r[12] + kEntryBlock) * f.ld16(kBlockStride);
    r[9] = (f.ld8(r[1] + kColumns) & 0xff) * (f.ld8(r[1] + kRows) & 0xff);
    r[11] = 0;
next_tile:
    if (s32(r[11]) >= s32(r[9])) goto entries;
    r[1] = f.ld32(r[12] + kEntryImage);
    r[4] = r[10] + r[11];
    r[5] = r[1] + f.ld32(r[1] + kTexelOffset) +
           r[11] * u32(s32(s16(f.ld16(r[1] + kTileWidth))) * s32(s16(f.ld16(r[1] + kTileHeight))));
    r[6] = kRawTexels;
    r[7] = 0;
    f.call(0x8c0f3d5e, fn_8c0f3d5e, 0x8c0e0264);
tile_loaded:
    r[11] += 1;
    f.loop_head(0x8c0e0230);
    goto next_tile;
entries:
    if (!(r[14] & kStepEntries) || !(f.ld8(r[12] + kEntrySteps) & kStepEntries)) goto entry_done;
    r[1] = f.ld32(r[12] + kEntryGroup);
    r[4] = f.ld32(r[12] + kEntryImage);
    r[5] = f.ld32(r[12] + kEntryTextureSet);
    r[6] = f.ld8(r[1] + kGroupPaletteBank);
    r[7] = f.ld32(r[1] + kGroupFirstTexture);
    f.push(f.ld32(r[12] + kEntryBlock));
    f.call(kBuildTextureSet, fn_8c0de74c, 0x8c0e02b0);
entries_built:
    r[15] += 4;
entry_done:
    r[13] += 1;
    f.loop_head(0x8c0e0190);
    goto next_entry;
done:
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e0172, fn_8c0e0172, 0x8c0e0304),
};

}  // namespace orvex::gen
