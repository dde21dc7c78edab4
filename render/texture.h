#pragma once

// PowerVR texture descriptions and decoding. Video memory is the 8 MiB array in the 64-bit
// (texture) layout; texture addresses are byte offsets into it.
//
// Decoded texels are u32 with red in bits 0-7, green 8-15, blue 16-23, alpha 24-31 (bytes R, G, B,
// A in memory, VK_FORMAT_R8G8B8A8_UNORM), rows top first, no padding.

#include <string>
#include <vector>

#include "runtime/memory.h"

namespace orvex::render {

// Texel formats, texture control word bits 27-29.
enum TextureFormat : u32 {
    kTexArgb1555 = 0,
    kTexRgb565 = 1,
    kTexArgb4444 = 2,
    kTexYuv422 = 3,
    kTexBumpMap = 4,
    kTexPal4 = 5,
    kTexPal8 = 6,
    kTexReserved = 7,
};

// Entry format of the palette RAM, PAL_RAM_CTRL bits 0-1.
enum class PaletteFormat : u32 { argb1555 = 0, rgb565 = 1, argb4444 = 2, argb8888 = 3 };

constexpr u32 kPaletteEntries = 1024;
constexpr u32 kVqCodebookBytes = 2048;  // 256 entries of four 16-bit texels

struct TextureInfo {
    u32 address = 0;  // byte offset in video memory, (TCW bits 0-20) * 8
    u32 width = 0;    // texels, 8 << (TSP bits 3-5), or the stride when one replaces it
    u32 height = 0;   // texels, 8 << (TSP bits 0-2)
    u32 format = 0;   // TextureFormat
    u8 twiddled = 0;
    u8 vq = 0;             // TCW bit 30: 2x2 blocks through a 256-entry code book
    u8 mipmapped = 0;      // TCW bit 31: the smaller levels precede the top level
    u8 stride_select = 0;  // TCW bit 25
    u32 palette_base = 0;  // first palette entry used by formats 5 and 6

    // Bytes of texture data, the mipmap levels and the VQ code book included.
    u32 size_bytes() const;
    // Offset of the top level from `address` (from the end of the code book for VQ).
    u32 mipmap_offset() const;
    // Bytes of the top level: texel data, or the VQ index bytes.
    u32 top_level_bytes() const;
    // Video-memory byte ranges [lo, hi) that decoding reads: the data, or for VQ the code book
    // (range 0) and the index bytes (range 1).
    u32 decoded_range_count() const { return vq ? 2 : 1; }
    void decoded_range(u32 index, u32& lo, u32& hi) const;
    // For example "8x8 565 twiddled at 0x000080".
    std::string describe() const;
};

// Fills `out` from a texture control word and TSP word. A non-zero `stride` replaces the width when
// the stride-select bit is set. False for the reserved format, a width outside 1-1024 and a
// mipmapped texture that is not square.
bool describe_texture(u32 tcw, u32 tsp, u32 stride, TextureInfo& out);

// Converts the 1024 palette RAM words (16-bit formats in the low half) to decoded texels.
void unpack_palette(const u32* palette_words, PaletteFormat format, u32* out);

// Index of texel (x, y) in a twiddled width x height pattern: the bits of y and x interleaved from
// the lowest up, y first, the longer side's surplus bits on top.
u32 twiddle_index(u32 x, u32 y, u32 width, u32 height);

// Decodes the top level into width x height texels. `palette` holds the 1024 unpacked entries
// (needed by the palette formats only). False, with the texels left zero, when the data does not
// lie inside video memory; a VQ texture whose index bytes run out stops there, keeping the blocks
// already decoded.
bool decode_texture(const TextureInfo& info, const u8* vram, u64 vram_size, const u32* palette,
                    std::vector<u32>& out);
// The same, computing every twiddled index with twiddle_index instead of the row and column
// tables; decode_texture takes this path when TAVUN_TEXTURE_REFERENCE is set.
bool decode_texture_reference(const TextureInfo& info, const u8* vram, u64 vram_size,
                              const u32* palette, std::vector<u32>& out);

// Single texel conversions of the 16-bit formats to decoded texels.
u32 argb1555_texel(u32 w);
u32 rgb565_texel(u32 w);
u32 argb4444_texel(u32 w);

}  // namespace orvex::render
