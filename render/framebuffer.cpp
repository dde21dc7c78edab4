#include "render/framebuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "render/pvr_regs.h"

namespace orvex::render {

namespace {

constexpr const char* kNames[5] = {"RGB555", "RGB565", "RGB888", "ARGB8888", "ARGB4444"};

// FB_W_CTRL pack mode to format; mode 7 is invalid.
constexpr u32 kPack[7] = {kFbRgb555,   kFbRgb565,   kFbArgb4444, kFbRgb555,
                          kFbRgb888,   kFbArgb8888, kFbArgb8888};

constexpr u32 pack_rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }

u32 decode_pixel(const u8* p, u32 format, u32 concat) {
    u32 w = 0;
    switch (format) {
    case kFbRgb555:
        w = u32(p[0]) | u32(p[1]) << 8;
        return pack_rgba(((w >> 10) & 31) << 3 | concat, ((w >> 5) & 31) << 3 | concat,
                         (w & 31) << 3 | concat, 255);
    case kFbRgb565:
        w = u32(p[0]) | u32(p[1]) << 8;
        return pack_rgba(((w >> 11) & 31) << 3 | concat, ((w >> 5) & 63) << 2 | concat >> 1,
                         (w & 31) << 3 | concat, 255);
    case kFbArgb4444:
        w = u32(p[0]) | u32(p[1]) << 8;
        return pack_rgba(((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17, 255);
    default:  // RGB888 and ARGB8888: blue, green, red
        return pack_rgba(p[2], p[1], p[0], 255);
    }
}

void encode_pixel(u32 pixel, u32 format, u8* p) {
    const u32 r = pixel & 0xff, g = (pixel >> 8) & 0xff, b = (pixel >> 16) & 0xff;
    u32 w = 0;
    switch (format) {
    case kFbRgb555: w = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
    case kFbRgb565: w = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); break;
    case kFbArgb4444: w = 0xf000 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
    case kFbRgb888:
        p[0] = u8(b), p[1] = u8(g), p[2] = u8(r);
        return;
    default:
        p[0] = u8(b), p[1] = u8(g), p[2] = u8(r), p[3] = 255;
        return;
    }
    p[0] = u8(w), p[1] = u8(w >> 8);
}

}  // namespace

u32 FramebufferInfo::bytes_per_pixel() const {
    switch (format) {
    case kFbRgb555:
    case kFbRgb565:
    case kFbArgb4444: return 2;
    case kFbRgb888: return 3;
    default: return 4;
    }
}

u64 FramebufferInfo::span_bytes() const {
    return u64(bytes_per_pixel()) * height * (u64(width) + modulo);
}

std::string FramebufferInfo::describe() const {
    char text[160];
    std::snprintf(text, sizeof text, "%ux%u %s at 0x%06x, stride +%u%s", width, height,
                  kNames[format <= 4 ? format : 0], address, modulo,
                  enabled ? "" : " (display off)");
    return text;
}

bool describe_framebuffer(const u32* regs, FramebufferInfo& out) {
    const u32 ctrl = regs[reg::kFbReadCtrl];
    const u32 size = regs[reg::kFbReadSize];
    out = FramebufferInfo{};
    out.enabled = ctrl & 1;
    out.format = (ctrl >> 2) & 3;
    out.concat = (ctrl >> 4) & 7;
    out.address = regs[reg::kFbReadSof1] & 0xffffff;

    // The size register counts 32-bit words per line; convert to pixels of the format.
    const u32 x = size & 0x3ff;
    const u32 m = (size >> 20) & 0x3ff;
    switch (out.format) {
    case kFbRgb555:
    case kFbRgb565:
        out.width = 2 * (x + 1);
        out.modulo = m ? 2 * m - 2 : 0;
        break;
    case kFbRgb888:
        out.width = u32(u64(2 * (x + 1)) * 43692 / 65536);
        out.modulo = u32(u64((2 * (2 * m - 2)) & 0xffff) * 43691 / 131072);
        break;
    default:
        out.width = x + 1;
        out.modulo = m ? m - 1 : 0;
        break;
    }
    const u32 lines = ((size >> 10) & 0x3ff) + 1;
    out.height = (ctrl >> 23) & 1 ? lines : std::min(lines, 240u);
    return out.width <= 1024;
}

bool describe_write_framebuffer(const u32* regs, u32 default_width, u32 default_height,
                                FramebufferInfo& out) {
    out = FramebufferInfo{};
    out.format = kFbRgb565;
    const u32 cx = (regs[reg::kFbXClip] >> 16) & 0x7ff;
    const u32 cy = (regs[reg::kFbYClip] >> 16) & 0x3ff;
    if (cx != 0 && cy != 0) {
        out.width = cx + 1;
        out.height = cy + 1;
    } else {
        out.width = default_width;
        out.height = default_height;
    }
    if (out.width == 0 || out.height == 0) return false;
    const u32 pack = regs[reg::kFbWriteCtrl] & 7;
    if (pack == 7) return false;
    out.format = kPack[pack];
    out.address = regs[reg::kFbWriteSof1] & 0xffffff;
    out.enabled = 1;
    out.concat = 0;
    const u16 stride = u16(u16((regs[reg::kFbWriteLineStride] & 0x1ff) * 8) / out.bytes_per_pixel());
    out.modulo = stride > out.width ? stride - out.width : 0;
    return true;
}

u64 describe_render_target(const u32* regs) {
    const u32 target = regs[reg::kFbWriteSof1] & 0xffffff;
    const bool displayed = target == (regs[reg::kFbReadSof1] & 0xffffff);
    return u64(target) | (displayed ? u64(1) << 32 : 0);
}

bool decode_framebuffer(const FramebufferInfo& info, const u8* vram, u64 vram_size,
                        std::vector<u32>& out) {
    if (!vram || info.span_bytes() + info.address > vram_size) return false;
    out.assign(u64(info.width) * info.height, 0);
    const u32 bpp = info.bytes_per_pixel();
    const u8* p = vram + info.address;
    u32* dst = out.data();
    for (u32 y = 0; y < info.height; ++y) {
        for (u32 x = 0; x < info.width; ++x, p += bpp) *dst++ = decode_pixel(p, info.format, info.concat);
        p += u64(info.modulo) * bpp;
    }
    return true;
}

bool encode_framebuffer(const FramebufferInfo& info, const u32* pixels, u32 source_width,
                        u32 source_height, u8* vram, u64 vram_size) {
    if (!pixels || !vram || source_width == 0 || source_height == 0) return false;
    if (info.span_bytes() + info.address > vram_size) return false;
    const u32 bpp = info.bytes_per_pixel();
    u8* p = vram + info.address;
    for (u32 y = 0; y < info.height; ++y) {
        const u64 sy = source_height == info.height ? y : u64(y) * source_height / info.height;
        const u32* row = pixels + sy * source_width;
        for (u32 x = 0; x < info.width; ++x, p += bpp) {
            const u64 sx = source_width == info.width ? x : u64(x) * source_width / info.width;
            encode_pixel(row[sx], info.format, p);
        }
        p += u64(info.modulo) * bpp;
    }
    return true;
}

}  // namespace orvex::render
