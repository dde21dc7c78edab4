#pragma once

// GouraudVertex: the 16-byte vertex of the drawing primitives' untextured, Gouraud-shaded
// strips; positions are screen pixels written as they are.

#include "runtime/memory.h"

namespace orvex::gen::gouraud_vertex {

inline constexpr u32 kSize = 16;
inline constexpr u32 kX = 0;       // f32
inline constexpr u32 kY = 4;       // f32
inline constexpr u32 kZ = 8;       // f32: depth, written as is
inline constexpr u32 kColour = 12; // u32 packed ARGB, alpha in bits 24-31

}  // namespace orvex::gen::gouraud_vertex
