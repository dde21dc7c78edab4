#pragma once

// `GfxTextureDesc` (alias `TextureDescriptor`): a texture's 32-byte descriptor, filled by the
// format converter and the texture-memory allocator; the texture loader keeps one at
// `TextureRecord` +4 and only reads it.

#include "runtime/memory.h"

namespace orvex::gen::gfx_texture_desc {

inline constexpr u32 kFormat = 0;      // data format 31-24, pixel format 23-16, kind 15-0
inline constexpr u32 kKind = 0;        // low half: 3 small VQ, 2 any other texture
inline constexpr u32 kTexelCode = 4;   // 1: 16-bit texels
inline constexpr u32 kPixelBits = 8;   // TCW pixel-format bits (29-27)
inline constexpr u32 kPixelFormat = kPixelBits;
inline constexpr u32 kWidth = 12;
inline constexpr u32 kHeight = 16;
inline constexpr u32 kSize = 20;       // alias `data_size`
inline constexpr u32 kModeBits = 24;   // alias `flags`: TCW mode bits 31, 30, 26, 25
inline constexpr u32 kFlags = kModeBits;
inline constexpr u32 kDataSize = kSize;

// Flag bits.
inline constexpr u32 kMipmapped = 0x80000000;
inline constexpr u32 kVq = 0x40000000;
inline constexpr u32 kScanOrder = 0x04000000;
inline constexpr u32 kStride = 0x02000000;
inline constexpr u32 kPalettised = 0x00008000;
inline constexpr u32 kFormat12 = 0x00000100;

inline constexpr u32 kKindSmallVq = 3;
inline constexpr u32 kPalette4 = 0x28000000;  // 4-bit palettised pixel format
inline constexpr u32 kPalette8 = 0x30000000;

// Small VQ codebook bytes by size exponent: not mipmapped, mipmapped (program image).
inline constexpr u32 kSmallVqCodebook = 0x8c10bd34;
inline constexpr u32 kSmallVqCodebookMip = 0x8c10bd50;
inline constexpr u32 kVramOffset = 28;
inline constexpr u32 kDescSize = 32;

}  // namespace orvex::gen::gfx_texture_desc
