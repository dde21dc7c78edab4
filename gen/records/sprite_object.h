#pragma once

// SpriteObject, the drawing record an ActorRecord carries at +0x9c; DrawItem, a picture queued
// on the draw list (named DrawRecord in records/draw_record.h); and the draw list itself.

#include "runtime/memory.h"

namespace orvex::gen::sprite_object {

// SpriteObject, 62 bytes.
inline constexpr u32 kCharData = 0;        // u32 CharDataRecord
inline constexpr u32 kTextureSet = 4;      // u32 texture-set record for the strip textures
inline constexpr u32 kWord8 = 8;           // u32, 0x2000 initially
inline constexpr u32 kDrawMode = 12;       // u32 polygon-header choice of the strip drawing
inline constexpr u32 kWord16 = 16;         // u32
inline constexpr u32 kWord20 = 20;         // u32
inline constexpr u32 kBaseColours = 24;    // u32[4], alpha byte 0
inline constexpr u32 kOffsetColours = 40;  // u32[4]
inline constexpr u32 kHalf56 = 56;         // u16
inline constexpr u32 kHalf58 = 58;         // u16
inline constexpr u32 kByte60 = 60;         // u8
inline constexpr u32 kLinked = 61;         // u8: non-zero copies cells from RAM, 0 reads them back
inline constexpr u32 kSize = 62;

// DrawItem (alias DrawRecord).
inline constexpr u32 kItemTextureSet = 0x04;   // u32
inline constexpr u32 kItemVertices = 0x08;     // TexturedVertex[4], 28 bytes each
inline constexpr u32 kItemFilter = 0x78;       // u32: 0 point sampling, else bilinear
inline constexpr u32 kItemDrawMode = 0x7c;     // u32, r6 of the draw helper
inline constexpr u32 kItemTextureIndex = 0x80; // s16
inline constexpr u32 kItemFlags = 0x8a;        // u8
inline constexpr u32 kItemKind = 0x8b;         // u8: 0 textured quad, 1 colour quad, 2 disc, 3 tiles
inline constexpr u32 kItemTileColumns = 0x8d;  // u8
inline constexpr u32 kItemTileRows = 0x8e;     // u8
inline constexpr u32 kItemTileWidth = 0x92;    // u16
inline constexpr u32 kItemTileHeight = 0x94;   // u16

// draw_list: 256 DrawListEntry (+0 item, +4 u16 tag) and the u16 count right after them.
inline constexpr u32 kDrawList = 0x8c25b254;
inline constexpr u32 kDrawListEntrySize = 8;
inline constexpr u32 kDrawListTag = 4;
inline constexpr u32 kDrawListCapacity = 256;
inline constexpr u32 kDrawListCount = 0x8c25ba54;

// Words the drawing of the list reads.
inline constexpr u32 kEffectFlags = 0x8c27d388;     // u8 effect_flags: bit 1 draws the list with table fog
inline constexpr u32 kEffectFogLevel = 0x8c27d38c;  // f32 effect_fog_level
inline constexpr u32 kListFog = 2;
inline constexpr u32 kTileZStep = 0x8c093288;       // f32 tile_z_step, a literal of the grid routine

inline constexpr u32 draw_entry(u32 i) { return kDrawList + kDrawListEntrySize * i; }

}  // namespace orvex::gen::sprite_object
