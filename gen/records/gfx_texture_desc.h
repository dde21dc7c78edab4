#pragma once

// `GfxTextureDesc` (alias `TextureDescriptor`): a texture's 32-byte descriptor, filled by the
// format converter and the texture-memory allocator; the texture loader keeps one at
// `TextureRecord` +4 and only reads it.

#include "runtime/memory.h"

namespace orvex::gen::gfx_texture_desc {

inline constexpr u32 kFormat = 0;      // data format 31-24, pixel format 23-16, kind 15-0
inline constexpr u32 kPixelBits = 8;   // TCW pixel-format bits (29-27)
inline constexpr u32 kWidth = 12;
inline constexpr u32 kHeight = 16;
inline constexpr u32 kSize = 20;       // alias `data_size`
inline constexpr u32 kModeBits = 24;   // alias `flags`: TCW mode bits 31, 30, 26, 25
inline constexpr u32 kVramOffset = 28;
inline constexpr u32 kDescSize = 32;

}  // namespace orvex::gen::gfx_texture_desc
