#include "render/framebuffer.h"

#include <gtest/gtest.h>

#include <random>

#include "render/pvr_regs.h"

namespace orvex::render {
namespace {

constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }

u32 read_size(u32 x, u32 lines_field, u32 m) { return x | lines_field << 10 | m << 20; }

TEST(Framebuffer, DescribeDisplayed) {
    const struct {
        u32 ctrl, size;
        bool ok;
        u32 width, height, modulo;
    } cases[] = {
        {1 << 2, read_size(319, 479, 1), true, 640, 240, 0},                  // RGB565
        {1 << 2 | 1 << 23, read_size(319, 479, 1), true, 640, 480, 0},        // all lines
        {0, read_size(319, 479, 5), true, 640, 240, 8},                       // RGB555, modulo
        {0, read_size(319, 99, 0), true, 640, 100, 0},                        // m 0: no modulo
        {3 << 2, read_size(319, 479, 1), true, 320, 240, 0},                  // ARGB8888
        {3 << 2, read_size(1023, 0, 0), true, 1024, 1, 0},
        {2 << 2, read_size(319, 479, 1), true, 426, 240, 0},                  // RGB888
        {2 << 2, read_size(319, 479, 3), true, 426, 240, 2},                  // 8 bytes -> 2 pixels
        {1 << 2, read_size(512, 479, 1), false, 1026, 240, 0},                // too wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ctrl << " " << c.size);
        u32 regs[2048] = {};
        regs[reg::kFbReadCtrl] = c.ctrl;
        regs[reg::kFbReadSize] = c.size;
        FramebufferInfo info;
        EXPECT_EQ(describe_framebuffer(regs, info), c.ok);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.modulo, c.modulo);
    }

    u32 regs[2048] = {};
    regs[reg::kFbReadCtrl] = 1 | 1 << 2 | 5 << 4;
    regs[reg::kFbReadSize] = read_size(319, 479, 1);
    regs[reg::kFbReadSof1] = 0xff200000;
    FramebufferInfo info;
    ASSERT_TRUE(describe_framebuffer(regs, info));
    EXPECT_EQ(info.address, 0x200000u);
    EXPECT_EQ(info.concat, 5u);
    EXPECT_EQ(info.enabled, 1);
    EXPECT_EQ(info.format, u32(kFbRgb565));
    EXPECT_EQ(info.describe(), "640x240 RGB565 at 0x200000, stride +0");
    regs[reg::kFbReadCtrl] = 3 << 2;
    describe_framebuffer(regs, info);
    EXPECT_EQ(info.describe(), "320x240 ARGB8888 at 0x200000, stride +0 (display off)");
    info.format = 9;
    EXPECT_EQ(info.bytes_per_pixel(), 4u);
    EXPECT_EQ(info.describe(), "320x240 RGB555 at 0x200000, stride +0 (display off)");
}

TEST(Framebuffer, DescribeRenderTarget) {
    const struct {
        u32 pack, format, bytes;
    } packs[] = {{0, kFbRgb555, 2}, {1, kFbRgb565, 2}, {2, kFbArgb4444, 2}, {3, kFbRgb555, 2},
                 {4, kFbRgb888, 3}, {5, kFbArgb8888, 4}, {6, kFbArgb8888, 4}};
    for (const auto& p : packs) {
        u32 regs[2048] = {};
        regs[reg::kFbWriteCtrl] = p.pack;
        regs[reg::kFbWriteSof1] = 0x01600000;
        FramebufferInfo info;
        ASSERT_TRUE(describe_write_framebuffer(regs, 640, 480, info)) << p.pack;
        EXPECT_EQ(info.format, p.format);
        EXPECT_EQ(info.bytes_per_pixel(), p.bytes);
        EXPECT_EQ(info.address, 0x600000u);
        EXPECT_EQ(info.enabled, 1);
        EXPECT_EQ(info.concat, 0u);
        EXPECT_EQ(info.width, 640u);
        EXPECT_EQ(info.height, 480u);
    }
    u32 regs[2048] = {};
    FramebufferInfo info;
    regs[reg::kFbWriteCtrl] = 7;
    EXPECT_FALSE(describe_write_framebuffer(regs, 640, 480, info));
    regs[reg::kFbWriteCtrl] = 1;
    EXPECT_FALSE(describe_write_framebuffer(regs, 0, 480, info));

    // Clip registers size the target when both are set; the line stride gives the modulo.
    const struct {
        u32 pack, xclip, yclip, stride;
        u32 width, height, modulo;
    } sizes[] = {
        {1, 319u << 16, 239u << 16, 80, 320, 240, 0},   // 640 bytes = 320 pixels
        {1, 399u << 16, 239u << 16, 80, 400, 240, 0},   // stride below the width: 0, not negative
        {1, 319u << 16, 0, 80, 640, 480, 0},            // one clip zero: the default size
        {1, 199u << 16, 99u << 16, 160, 200, 100, 440},
        {5, 99u << 16, 99u << 16, 80, 100, 100, 60},    // 640 bytes = 160 four-byte pixels
        {4, 199u << 16, 99u << 16, 80, 200, 100, 13},   // 640 / 3 = 213
        {1, 0x7ff0000, 0x3ff0000, 0, 2048, 1024, 0},
    };
    for (const auto& s : sizes) {
        regs[reg::kFbWriteCtrl] = s.pack;
        regs[reg::kFbXClip] = s.xclip | 5;
        regs[reg::kFbYClip] = s.yclip | 7;
        regs[reg::kFbWriteLineStride] = s.stride;
        ASSERT_TRUE(describe_write_framebuffer(regs, 640, 480, info));
        EXPECT_EQ(info.width, s.width);
        EXPECT_EQ(info.height, s.height);
        EXPECT_EQ(info.modulo, s.modulo);
    }

    regs[reg::kFbWriteSof1] = 0x01200000;
    regs[reg::kFbReadSof1] = 0x00200000;
    EXPECT_EQ(describe_render_target(regs), 0x1'00200000ull);
    regs[reg::kFbReadSof1] = 0x00300000;
    EXPECT_EQ(describe_render_target(regs), 0x200000ull);
}

TEST(Framebuffer, DecodeConversions) {
    const struct {
        u32 format, concat;
        std::vector<u8> bytes;
        u32 pixel;
    } cases[] = {
        {kFbRgb565, 7, {0xff, 0xff}, 0xffffffff},
        {kFbRgb565, 7, {0x00, 0x00}, 0xff070307},
        {kFbRgb565, 0, {0x00, 0xf8}, rgba(0xf8, 0, 0, 255)},
        {kFbRgb555, 0, {0x00, 0x80}, 0xff000000},  // bit 15 ignored
        {kFbRgb555, 3, {0x1f, 0x7c}, rgba(0xfb, 0x03, 0xfb, 255)},
        {kFbArgb4444, 0, {0x34, 0x12}, rgba(0x22, 0x33, 0x44, 255)},  // stored alpha ignored
        {kFbRgb888, 0, {0x01, 0x02, 0x03}, rgba(3, 2, 1, 255)},
        {kFbArgb8888, 0, {0x01, 0x02, 0x03, 0x04}, rgba(3, 2, 1, 255)},
    };
    for (const auto& c : cases) {
        FramebufferInfo info;
        info.width = info.height = 1;
        info.format = c.format;
        info.concat = c.concat;
        info.address = 16;
        std::vector<u8> vram(32);
        std::copy(c.bytes.begin(), c.bytes.end(), vram.begin() + 16);
        std::vector<u32> out;
        ASSERT_TRUE(decode_framebuffer(info, vram.data(), vram.size(), out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], c.pixel) << std::hex << out[0] << " format " << c.format;
    }
}

// An image every format stores exactly (with concat 0 and opaque alpha).
std::vector<u32> known_image(u32 format, u32 w, u32 h, u32 seed) {
    std::mt19937 rng(seed);
    std::vector<u32> img(w * h);
    for (u32& p : img) {
        const u32 r = rng() & 0xff, g = rng() & 0xff, b = rng() & 0xff;
        switch (format) {
        case kFbRgb555: p = rgba(r & 0xf8, g & 0xf8, b & 0xf8, 255); break;
        case kFbRgb565: p = rgba(r & 0xf8, g & 0xfc, b & 0xf8, 255); break;
        case kFbArgb4444: p = rgba((r >> 4) * 17, (g >> 4) * 17, (b >> 4) * 17, 255); break;
        default: p = rgba(r, g, b, 255); break;
        }
    }
    return img;
}

TEST(Framebuffer, EveryFormatRoundTripsWithModulo) {
    for (u32 format : {kFbRgb555, kFbRgb565, kFbRgb888, kFbArgb8888, kFbArgb4444}) {
        SCOPED_TRACE(format);
        FramebufferInfo info;
        info.format = format;
        info.width = 40;
        info.height = 30;
        info.modulo = 7;
        info.address = 0x1234;
        const std::vector<u32> img = known_image(format, 40, 30, format + 1);
        std::vector<u8> vram(0x10000, 0xa5);
        ASSERT_TRUE(encode_framebuffer(info, img.data(), 40, 30, vram.data(), vram.size()));
        std::vector<u32> out;
        ASSERT_TRUE(decode_framebuffer(info, vram.data(), vram.size(), out));
        EXPECT_EQ(out, img);
        // The bytes between lines and around the buffer are untouched.
        const u32 bpp = info.bytes_per_pixel();
        const u32 line = bpp * 47;
        for (u32 i = 0; i < bpp * 7; ++i) EXPECT_EQ(vram[0x1234 + bpp * 40 + i], 0xa5);
        EXPECT_EQ(vram[0x1233], 0xa5);
        EXPECT_EQ(vram[0x1234 + 30 * line], 0xa5);
    }
}

TEST(Framebuffer, EncodeStoresTruncatedChannels) {
    const u32 pixel = rgba(0xff, 0x87, 0x0f, 0x00);  // source alpha is not used
    const struct {
        u32 format;
        std::vector<u8> bytes;
    } cases[] = {
        {kFbRgb555, {0x01, 0x7e}},  // 11111 10000 00001, bit 15 clear
        {kFbRgb565, {0x21, 0xfc}},  // 11111 100001 00001
        {kFbArgb4444, {0x80, 0xff}},
        {kFbRgb888, {0x0f, 0x87, 0xff}},
        {kFbArgb8888, {0x0f, 0x87, 0xff, 0xff}},
    };
    for (const auto& c : cases) {
        FramebufferInfo info;
        info.width = info.height = 1;
        info.format = c.format;
        std::vector<u8> vram(8, 0);
        ASSERT_TRUE(encode_framebuffer(info, &pixel, 1, 1, vram.data(), vram.size()));
        EXPECT_EQ(std::vector<u8>(vram.begin(), vram.begin() + c.bytes.size()), c.bytes)
            << "format " << c.format;
    }
}

TEST(Framebuffer, EncodePointSamplesOtherSizes) {
    // Each source pixel is unique: 1280x960 into 640x480 takes every second pixel of every second
    // line; 320x240 into 640x480 repeats each pixel twice each way.
    FramebufferInfo info;
    info.format = kFbArgb8888;
    std::vector<u8> vram(640 * 480 * 4);
    for (auto [sw, sh] : {std::pair{1280u, 960u}, {320u, 240u}}) {
        std::vector<u32> src(sw * sh);
        for (u32 i = 0; i < src.size(); ++i) src[i] = (i & 0xffffff) | 0xff000000;
        ASSERT_TRUE(encode_framebuffer(info, src.data(), sw, sh, vram.data(), vram.size()));
        std::vector<u32> out;
        ASSERT_TRUE(decode_framebuffer(info, vram.data(), vram.size(), out));
        for (u32 y : {0u, 1u, 239u, 479u})
            for (u32 x : {0u, 1u, 333u, 639u}) {
                const u32 sx = x * sw / 640, sy = y * sh / 480;
                const u32 s = src[sy * sw + sx];
                EXPECT_EQ(out[y * 640 + x], rgba(s & 0xff, (s >> 8) & 0xff, (s >> 16) & 0xff, 255))
                    << sw << " " << x << "," << y;
            }
    }
}

TEST(Framebuffer, OutsideMemoryOrEmptySourceTouchesNothing) {
    FramebufferInfo info;
    info.format = kFbRgb565;
    info.width = 4;
    info.height = 2;
    info.modulo = 1;
    info.address = 2;
    // Needs 2 * 2 * (4 + 1) + 2 = 22 bytes.
    std::vector<u8> vram(21, 0x11);
    const std::vector<u32> src(8, 0xffffffff);
    std::vector<u32> out = {42};
    EXPECT_FALSE(decode_framebuffer(info, vram.data(), vram.size(), out));
    EXPECT_EQ(out, std::vector<u32>{42});
    EXPECT_FALSE(encode_framebuffer(info, src.data(), 4, 2, vram.data(), vram.size()));
    EXPECT_EQ(vram, std::vector<u8>(21, 0x11));

    vram.resize(22, 0x11);
    EXPECT_FALSE(encode_framebuffer(info, src.data(), 0, 2, vram.data(), vram.size()));
    EXPECT_FALSE(encode_framebuffer(info, src.data(), 4, 0, vram.data(), vram.size()));
    EXPECT_FALSE(encode_framebuffer(info, nullptr, 4, 2, vram.data(), vram.size()));
    EXPECT_EQ(vram, std::vector<u8>(22, 0x11));
    EXPECT_TRUE(encode_framebuffer(info, src.data(), 4, 2, vram.data(), vram.size()));
    EXPECT_TRUE(decode_framebuffer(info, vram.data(), vram.size(), out));
    EXPECT_EQ(out.size(), 8u);
}

}  // namespace
}  // namespace orvex::render
