#pragma once

// Framebuffers in video memory: the displayed one (FB_R_* registers) and the render target
// (FB_W_* registers). Framebuffer addresses are byte offsets into the 8 MiB video-memory array,
// without the 32-bit view's interleave; decoding and encoding agree on this.
//
// In video memory 16-bit pixels are little-endian words, RGB888 pixels the bytes blue, green, red,
// ARGB8888 pixels blue, green, red and a fourth byte. Decoded pixels are u32 with red in bits 0-7,
// green 8-15, blue 16-23, alpha 24-31, like decoded texels.

#include <string>
#include <vector>

#include "runtime/memory.h"

namespace orvex::render {

enum FramebufferFormat : u32 {
    kFbRgb555 = 0,
    kFbRgb565 = 1,
    kFbRgb888 = 2,    // packed, three bytes
    kFbArgb8888 = 3,  // four bytes
    kFbArgb4444 = 4,
};

struct FramebufferInfo {
    u32 address = 0;  // byte offset in video memory, 24 bits
    u32 width = 640;  // pixels per line
    u32 height = 480;  // lines
    u32 modulo = 0;   // pixels skipped after each line
    u32 format = 0;   // FramebufferFormat
    u32 concat = 0;   // low bits given to expanded 5- and 6-bit channels (FB_R_CTRL bits 4-6)
    u8 enabled = 0;   // display on, or for a render target: the description is valid

    // 2, 2, 3, 4, 2 by format; formats above 4 count as 4 bytes.
    u32 bytes_per_pixel() const;
    // Bytes from `address` to the end of the last line's modulo.
    u64 span_bytes() const;
    // For example "640x480 RGB565 at 0x200000, stride +0".
    std::string describe() const;
};

// The displayed framebuffer; true when the width is at most 1024.
bool describe_framebuffer(const u32* pvr_regs, FramebufferInfo& out);
// The render target, sized by the clip registers or else the given default; false for pack mode 7
// or a zero size.
bool describe_write_framebuffer(const u32* pvr_regs, u32 default_width, u32 default_height,
                                FramebufferInfo& out);
// FB_W_SOF1 in the low 32 bits; bit 32 set when it is also the displayed buffer (FB_R_SOF1).
u64 describe_render_target(const u32* pvr_regs);

// Reads the framebuffer into width x height pixels; false, leaving `out` untouched, when it does
// not lie inside video memory.
bool decode_framebuffer(const FramebufferInfo& info, const u8* vram, u64 vram_size,
                        std::vector<u32>& out);
// Writes a source image into the framebuffer, point-sampled to its size; false, writing nothing,
// when the source is empty or the framebuffer does not lie inside video memory.
bool encode_framebuffer(const FramebufferInfo& info, const u32* pixels, u32 source_width,
                        u32 source_height, u8* vram, u64 vram_size);

}  // namespace orvex::render
