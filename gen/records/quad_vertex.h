#pragma once

// QuadVertex: the 28-byte vertex of an element's textured quad; a quad is four of them in strip
// order (left top, left bottom, right top, right bottom).

#include "runtime/memory.h"

namespace orvex::gen::quad_vertex {

inline constexpr u32 kSize = 28;
inline constexpr u32 kCount = 4;
inline constexpr u32 kX = 0;             // f32
inline constexpr u32 kY = 4;             // f32
inline constexpr u32 kZ = 8;             // f32
inline constexpr u32 kU = 12;            // f32
inline constexpr u32 kV = 16;            // f32
inline constexpr u32 kBaseColour = 20;   // u32: alpha in bits 24-31
inline constexpr u32 kOffsetColour = 24; // u32

}  // namespace orvex::gen::quad_vertex
