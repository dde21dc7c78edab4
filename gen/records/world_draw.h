#pragma once

// The vertex and point records of the world-space drawing helpers, and the words they read:
// positions are world (stage) coordinates; the helpers subtract the camera.

#include "runtime/memory.h"

namespace orvex::gen::world_draw {

// TexturedVertex, 28 bytes (PowerVR2 order with packed colours and 32-bit UV).
inline constexpr u32 kTexVertexSize = 28;
inline constexpr u32 kX = 0;             // f32
inline constexpr u32 kY = 4;             // f32
inline constexpr u32 kZ = 8;             // f32, depth
inline constexpr u32 kU = 12;            // f32
inline constexpr u32 kV = 16;            // f32
inline constexpr u32 kBaseColour = 20;   // u32 ARGB 8888
inline constexpr u32 kOffsetColour = 24; // u32 ARGB 8888
// ColourVertex, 16 bytes: x, y, z, then the ARGB colour at +12.
inline constexpr u32 kColourVertexSize = 16;
inline constexpr u32 kColour = 12;
// LinePoint, 8 bytes (x, y); DepthPoint, 12 bytes (x, y, z).
inline constexpr u32 kLinePointSize = 8;
inline constexpr u32 kDepthPointSize = 12;

inline constexpr u32 kCameraX = 0x8c27cab8;          // s16 camera_x, world x of the left edge
inline constexpr u32 kCameraY = 0x8c27cab4;          // s16 camera_y, world y of the top edge
inline constexpr u32 kViewTransformFlag = 0x8c12b080; // u8: non-zero draws view-transformed, y mirrored

}  // namespace orvex::gen::world_draw
