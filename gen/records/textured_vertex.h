#pragma once

// TexturedVertex: the 24-byte vertex of the textured quad drawer and strip writer (no offset
// colour).

#include "runtime/memory.h"

namespace orvex::gen::textured_vertex {

inline constexpr u32 kSize = 24;
inline constexpr u32 kX = 0;       // f32 screen pixels
inline constexpr u32 kY = 4;       // f32
inline constexpr u32 kZ = 8;       // f32
inline constexpr u32 kU = 12;      // f32
inline constexpr u32 kV = 16;      // f32
inline constexpr u32 kColour = 20; // u32 packed ARGB

}  // namespace orvex::gen::textured_vertex
