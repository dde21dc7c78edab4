#pragma once

// StageQuadRecord: one textured quad of the stage (a stage piece's or a stage object's), drawn
// by the stage quad drawing: queued on the sprite draw list or drawn at once. Its four 28-byte
// vertices (quad_vertex.h) hold stage coordinates after a draw.

#include "runtime/memory.h"

namespace orvex::gen::stage_quad {

inline constexpr u32 kTextureSet = 0x04;   // u32: guest address of the texture set
inline constexpr u32 kVertices = 0x08;     // 4 x 28 bytes, strip order
inline constexpr u32 kFilterWord = 0x78;   // u32: OR-ed into the render context's filter bits
inline constexpr u32 kHeaderSelect = 0x7c; // u32: polygon header form of the strip drawer
inline constexpr u32 kTexture = 0x80;      // 16 bits, read sign-extended
inline constexpr u32 kWidth = 0x82;        // u16
inline constexpr u32 kHeight = 0x84;       // u16
inline constexpr u32 kOffsetX = 0x86;      // s16
inline constexpr u32 kOffsetY = 0x88;      // s16
inline constexpr u32 kFlipBits = 0x8a;     // u8: bit 0 extends upward, bit 1 leftward
inline constexpr u32 kUntextured = 0x8b;   // u8: 1 for a colour rectangle; the draw list's form

// The position record the drawing takes: s16 x, s16 y, f32 depth.
inline constexpr u32 kPosX = 0, kPosY = 2, kPosDepth = 4;

// The camera words the parallax offsets follow.
inline constexpr u32 kCameraX = 0x8c27caa8;  // s16
inline constexpr u32 kCameraY = 0x8c27caaa;  // s16
inline constexpr u32 kViewTop = 0x8c27cab4;  // s16

}  // namespace orvex::gen::stage_quad
