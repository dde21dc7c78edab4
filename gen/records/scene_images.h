#pragma once

// The scene programs' tiled images: the SceneImage block header, the image load list and its
// entries, the texture groups that receive them, and the image tables of the drawing routine.

#include "runtime/memory.h"

namespace orvex::gen::scene_images {

// SceneImage, a block of the program image: header, palette, texels.
inline constexpr u32 kTag = 4;             // u32: (tag >> 12) - 1 = its segment, tag + k = tile k's texture
inline constexpr u32 kPaletteOffset = 8;   // u32 from the block
inline constexpr u32 kTexelOffset = 12;    // u32 from the block
inline constexpr u32 kTileWidth = 16;      // i16 pixels
inline constexpr u32 kTileHeight = 18;     // i16 pixels
inline constexpr u32 kColumns = 20;        // u8
inline constexpr u32 kRows = 21;           // u8
inline constexpr u32 kPaletteSize = 22;    // i16 entries: 0, 16 or 256
inline constexpr u32 kPaletteFormat = 24;  // u8 code 0, 1, 2 or 6
inline constexpr u32 kTranslucency = 32;   // u8 per group of eight tiles

// scene_image_load_list: up to 32 SceneImageLoadEntry records, then the stride and the count.
inline constexpr u32 kLoadList = 0x8c36a008;
inline constexpr u32 kLoadEntrySize = 20;
inline constexpr u32 kBlockStride = kLoadList + 640;  // i16 texture numbers per block
inline constexpr u32 kLoadCount = kLoadList + 642;    // u8
inline constexpr u32 kEntryImage = 0;       // u32 SceneImage
inline constexpr u32 kEntryGroup = 4;       // u32 SceneTextureGroup
inline constexpr u32 kEntryTextureSet = 8;  // u32 12-byte texture-set record
inline constexpr u32 kEntryBlock = 12;      // u32 block in the group
inline constexpr u32 kEntrySteps = 16;      // u8: kStepTexels, kStepPalette, kStepEntries
inline constexpr u32 kStepTexels = 0x01;
inline constexpr u32 kStepPalette = 0x02;
inline constexpr u32 kStepEntries = 0x80;

// SceneTextureGroup, the fields read.
inline constexpr u32 kGroupFirstTexture = 12;  // u32 texture header number of tile 0
inline constexpr u32 kGroupPaletteBank = 32;   // u8 bank of 16 palette entries

}  // namespace orvex::gen::scene_images
