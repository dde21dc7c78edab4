#pragma once

// TiledImagePlacement: where and how a tiled image is drawn (position, anchor, first texture
// key, colours, depth, scale, mirroring), and the texture-coordinate groups of its quads.

#include "runtime/memory.h"

namespace orvex::gen::tiled_placement {

inline constexpr u32 kX = 0x00;             // s32 16.16: whole part used
inline constexpr u32 kY = 0x04;             // s32 16.16: whole part used
inline constexpr u32 kAnchorX = 0x08;       // s16 unscaled pixels inside the image
inline constexpr u32 kAnchorY = 0x0a;       // s16
inline constexpr u32 kFirstKey = 0x0c;      // u32 texture key of tile 0 in the first bank
inline constexpr u32 kBaseColour = 0x10;    // u32
inline constexpr u32 kOffsetColour = 0x14;  // u32
inline constexpr u32 kZ = 0x18;             // f32
inline constexpr u32 kScale = 0x1c;         // f32
inline constexpr u32 kFlags = 0x21;         // u8: bit 0 mirror x, bit 1 mirror y
inline constexpr u32 kMirrorX = 0x01, kMirrorY = 0x02;

// Four groups (by flags & 3) of four (u, v) pairs of f32, one per quad corner.
inline constexpr u32 kUvTable = 0x8c131c28;
inline constexpr u32 kUvGroupSize = 32;
inline constexpr u32 kUvPairSize = 8;

}  // namespace orvex::gen::tiled_placement
