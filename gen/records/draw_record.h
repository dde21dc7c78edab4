#pragma once

// DrawRecord: the 152-byte record a sprite fills and the draw list queues (inside the sprite's
// work at +0x30). Vertex i (0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right) at
// kVertices + kVertexSize * i.

#include "runtime/memory.h"

namespace orvex::gen::draw_record {

inline constexpr u32 kSize = 152;
inline constexpr u32 kWord00 = 0x00;        // u32, cleared by the sprite drawing
inline constexpr u32 kImageSet = 0x04;      // u32
inline constexpr u32 kVertices = 0x08;
inline constexpr u32 kVertexSize = 28;
inline constexpr u32 kVertexX = 0x00;       // f32
inline constexpr u32 kVertexY = 0x04;       // f32
inline constexpr u32 kVertexZ = 0x08;       // f32
inline constexpr u32 kVertexColour = 0x14;  // u32 ARGB
inline constexpr u32 kVertexOffset = 0x18;  // u32 offset colour
inline constexpr u32 kFilterBits = 0x78;    // u32: 0x2000 bilinear, 0 point sampling
inline constexpr u32 kQuadCount = 0x7c;     // u32
inline constexpr u32 kImage = 0x80;         // u16
inline constexpr u32 kWord86 = 0x86;        // u16
inline constexpr u32 kWord88 = 0x88;        // u16
inline constexpr u32 kByte8a = 0x8a;        // u8
inline constexpr u32 kDrawKind = 0x8b;      // u8: 0 textured, 1 strip, 2 from vertex 0
inline constexpr u32 kByte8c = 0x8c;        // u8
inline constexpr u32 kScaledWidth = 0x92;   // u16
inline constexpr u32 kScaledHeight = 0x94;  // u16

inline constexpr u32 vertex(u32 record, u32 i) { return record + kVertices + kVertexSize * i; }

// The draw list's append: r4 = the record, r5 = 1; r0 = 1 appended, 0 refused.
inline constexpr u32 kAppend = 0x8c092cfc;

// Camera words (left and top edge of the view), i16.
inline constexpr u32 kCameraX = 0x8c27cab8;
inline constexpr u32 kCameraY = 0x8c27cab4;

}  // namespace orvex::gen::draw_record
