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

// SpriteQuad, 164 bytes: a sprite with pivot, scale and rotation and its built corners.
namespace quad {
inline constexpr u32 kSize = 164;
inline constexpr u32 kX = 0;             // i32 16.16
inline constexpr u32 kY = 4;             // i32 16.16
inline constexpr u32 kZ = 8;             // f32
inline constexpr u32 kPivotX = 12;       // i16
inline constexpr u32 kPivotY = 14;       // i16
inline constexpr u32 kScaleX = 16;       // f32
inline constexpr u32 kScaleY = 20;       // f32
inline constexpr u32 kAngle = 24;        // f32
inline constexpr u32 kTextureSize = 28;  // f32
inline constexpr u32 kFlags = 32;        // u8: bit 7 debug move
inline constexpr u32 kFlip = 33;         // u8: bits 0-1 mapping code
inline constexpr u32 kStripKind = 34;    // u16
inline constexpr u32 kRegionIndex = 36;  // i16
inline constexpr u32 kBaseColour = 40;   // u32
inline constexpr u32 kOffsetColour = 44; // u32
inline constexpr u32 kCornerVertices = 48;  // 4 StripVertex
inline constexpr u32 kRegionTable = 160; // u32
inline constexpr u32 kDebugMove = 0x80;
}  // namespace quad

// SpriteQuadTemplate, 40 bytes of game data.
namespace quad_template {
inline constexpr u32 kX = 0;             // i16 whole pixels
inline constexpr u32 kY = 2;             // i16
inline constexpr u32 kZ = 4;             // f32
inline constexpr u32 kPivotX = 8;        // i16
inline constexpr u32 kPivotY = 10;       // i16
inline constexpr u32 kScaleX = 12;       // f32
inline constexpr u32 kScaleY = 16;       // f32
inline constexpr u32 kAngle = 20;        // f32
inline constexpr u32 kTextureSize = 24;  // f32
inline constexpr u32 kFlags = 28;        // u8
inline constexpr u32 kFlip = 29;         // u8
inline constexpr u32 kStripKind = 30;    // u16
inline constexpr u32 kRegionIndex = 32;  // i16
inline constexpr u32 kBaseColour = 36;   // u32
}  // namespace quad_template

}  // namespace orvex::gen::sprite
