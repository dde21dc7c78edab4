#pragma once

// The sprite records of the textured strip drawing: SpriteRegion (a rectangle of a texture, in
// texels), SpriteUvScale (corner fractions and scales, passed by value), StripVertex (the vertex
// of the textured strip writer) and the corner mapping table.

#include "runtime/memory.h"

namespace orvex::gen::sprite {

// SpriteRegion, 8 bytes of i16.
inline constexpr u32 kRegionX = 0;
inline constexpr u32 kRegionY = 2;
inline constexpr u32 kRegionW = 4;
inline constexpr u32 kRegionH = 6;

// SpriteUvScale, 40 bytes: corner c's (u, v) fractions at 8 c, then the scales.
inline constexpr u32 kUvScaleSize = 40;
inline constexpr u32 kCornerSize = 8;
inline constexpr u32 kScaleX = 32;  // f32
inline constexpr u32 kScaleY = 36;  // f32
inline constexpr u32 kCorners = 4;

// StripVertex, 28 bytes.
inline constexpr u32 kVertexSize = 28;
inline constexpr u32 kX = 0;             // f32
inline constexpr u32 kY = 4;             // f32
inline constexpr u32 kZ = 8;             // f32
inline constexpr u32 kU = 12;            // f32
inline constexpr u32 kV = 16;            // f32
inline constexpr u32 kBaseColour = 20;   // u32
inline constexpr u32 kOffsetColour = 24; // u32

// corner_map_table: entry code * 4 + vertex, {u32 u corner, u32 v corner}.
inline constexpr u32 kCornerMapTable = 0x8c131ca8;
inline constexpr u32 kCornerMapEntrySize = 8;

}  // namespace orvex::gen::sprite
