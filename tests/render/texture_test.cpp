#include "render/texture.h"

#include <gtest/gtest.h>

#include <bit>

#include "tests/render/texture_encoder.h"

namespace orvex::render {
namespace {

using namespace test;

constexpr u64 kVram = 8u << 20;

u32 log2_of(u32 v) { return u32(std::countr_zero(v)); }

u32 tsp_of(u32 w, u32 h) { return log2_of(w / 8) << 3 | log2_of(h / 8); }

struct Tcw {
    u32 address = 0;
    u32 format = 0;
    bool linear = false;  // scan order bit 26
    bool stride = false;  // stride select bit 25
    bool vq = false;
    bool mip = false;
    u32 palette_select = 0;  // bits 21-26 (4-bit palette) or 25-26 (8-bit palette)

    u32 word() const {
        u32 w = address / 8 | format << 27 | (linear ? 1u << 26 : 0) | (stride ? 1u << 25 : 0) |
                (vq ? 1u << 30 : 0) | (mip ? 1u << 31 : 0);
        if (format == kTexPal4) w |= palette_select << 21;
        if (format == kTexPal8) w |= palette_select << 25;
        return w;
    }
};

TextureInfo describe(const Tcw& t, u32 w, u32 h, u32 stride = 0) {
    TextureInfo info;
    EXPECT_TRUE(describe_texture(t.word(), tsp_of(w, h), stride, info));
    return info;
}

// Decodes through both index paths and checks they agree.
std::vector<u32> decode_both(const TextureInfo& info, const std::vector<u8>& vram,
                             const u32* palette, bool expect_ok = true) {
    std::vector<u32> fast, reference;
    EXPECT_EQ(decode_texture(info, vram.data(), vram.size(), palette, fast), expect_ok);
    EXPECT_EQ(decode_texture_reference(info, vram.data(), vram.size(), palette, reference),
              expect_ok);
    EXPECT_EQ(fast, reference);
    return fast;
}

TEST(Texture, DescribeReadsTheControlWords) {
    TextureInfo info;
    ASSERT_TRUE(describe_texture(0x08000010, 0, 0, info));
    EXPECT_EQ(info.address, 0x80u);
    EXPECT_EQ(info.width, 8u);
    EXPECT_EQ(info.height, 8u);
    EXPECT_EQ(info.format, u32(kTexRgb565));
    EXPECT_TRUE(info.twiddled);
    EXPECT_EQ(info.describe(), "8x8 565 twiddled at 0x000080");

    const struct {
        u32 tcw, tsp, stride;
        bool ok;
        const char* text;
        u32 palette_base;
    } cases[] = {
        {0x02000000, 0, 0, true, "8x8 1555 linear at 0x000000", 0},  // stride select: linear
        {0x04000000, 0, 0, true, "8x8 1555 linear at 0x000000", 0},  // scan order: linear
        {0x00000000, 0x3f, 0, true, "1024x1024 1555 twiddled at 0x000000", 0},
        {0x10000000 | (0x1000 / 8), 0x0b, 0, true, "16x64 4444 twiddled at 0x001000", 0},
        {0xc0000200, 0x1b, 0, true, "64x64 1555 twiddled vq mipmapped at 0x001000", 0},
        {0x44000000, 0x09, 0, true, "16x16 1555 twiddled vq at 0x000000", 0},  // vq: always twiddled
        {0x2c400000, 0, 0, true, "8x8 pal4 twiddled at 0x000000", 544},  // bits 21-26 = 0x22
        {0x36000000, 0, 0, true, "8x8 pal8 twiddled at 0x000000", 768},  // bits 25-26 = 3
        {0x1c000000, 0, 0, true, "8x8 yuv422 linear at 0x000000", 0},
        {0x20000000, 0, 0, true, "8x8 bump twiddled at 0x000000", 0},
        {0x0a000000, 0x09, 24, true, "24x16 565 linear at 0x000000", 0},  // stride replaces width
        {0x08000000, 0x09, 24, true, "16x16 565 twiddled at 0x000000", 0},  // no stride select
        {0x0a000000, 0x09, 2000, false, nullptr, 0},
        {0x38000000, 0, 0, false, nullptr, 0},        // reserved format
        {0x80000000, 0x01, 0, false, nullptr, 0},     // mipmapped 8x16
        {0x80000000, 0x00, 0, true, "8x8 1555 twiddled mipmapped at 0x000000", 0},
        {0x001fffff, 0, 0, true, "8x8 1555 twiddled at 0xfffff8", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.tcw << " " << c.tsp);
        EXPECT_EQ(describe_texture(c.tcw, c.tsp, c.stride, info), c.ok);
        if (c.ok) {
            EXPECT_EQ(info.describe(), c.text);
            EXPECT_EQ(info.palette_base, c.palette_base);
        }
    }
}

TEST(Texture, TwiddleIndex) {
    EXPECT_EQ(twiddle_index(1, 0, 8, 8), 2u);
    EXPECT_EQ(twiddle_index(0, 1, 8, 8), 1u);
    EXPECT_EQ(twiddle_index(7, 7, 8, 8), 63u);
    EXPECT_EQ(twiddle_index(3, 0, 4, 2), 6u);
    EXPECT_EQ(twiddle_index(0, 3, 2, 4), 5u);
    EXPECT_EQ(twiddle_index(0, 0, 1, 1), 0u);
    EXPECT_EQ(twiddle_index(5, 0, 8, 1), 5u);
    // Every cell of a pattern gets the storage position the encoder's quadrant walk gives it.
    for (auto [w, h] : {std::pair{8u, 8u}, {32u, 8u}, {4u, 64u}, {1024u, 2u}}) {
        const auto order = storage_order(w, h, true);
        for (u32 i = 0; i < order.size(); ++i)
            ASSERT_EQ(twiddle_index(order[i].first, order[i].second, w, h), i) << w << "x" << h;
    }
}

TEST(Texture, SizesMipmapOffsetsAndRanges) {
    // Top-level offsets of mipmapped textures by width: 16-bit, 8-bit palette, 4-bit palette, VQ.
    const struct {
        u32 width, o16, o8, o4, ovq;
    } offsets[] = {{8, 0x2c, 0x16, 0xc, 0x6},
                   {16, 0xac, 0x56, 0x2c, 0x16},
                   {64, 0xaac, 0x556, 0x2ac, 0x156},
                   {256, 0xaaac, 0x5556, 0x2aac, 0x1556},
                   {1024, 0xaaaac, 0x55556, 0x2aaac, 0x15556}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(o.width);
        const u32 w = o.width;
        u32 lo, hi;
        const TextureInfo t16 = describe({.address = 0x1000, .format = kTexArgb4444, .mip = true}, w, w);
        EXPECT_EQ(t16.mipmap_offset(), o.o16);
        EXPECT_EQ(t16.decoded_range_count(), 1u);
        t16.decoded_range(0, lo, hi);
        EXPECT_EQ(lo, 0x1000 + o.o16);
        EXPECT_EQ(hi, lo + w * w * 2);
        const TextureInfo t8 = describe({.format = kTexPal8, .mip = true}, w, w);
        EXPECT_EQ(t8.mipmap_offset(), o.o8);
        t8.decoded_range(0, lo, hi);
        EXPECT_EQ(hi - lo, w * w);
        const TextureInfo t4 = describe({.format = kTexPal4, .mip = true}, w, w);
        EXPECT_EQ(t4.mipmap_offset(), o.o4);
        t4.decoded_range(0, lo, hi);
        EXPECT_EQ(hi - lo, w * w / 2);
        const TextureInfo tvq = describe({.address = 0x800, .format = kTexRgb565, .vq = true, .mip = true}, w, w);
        EXPECT_EQ(tvq.mipmap_offset(), o.ovq);
        ASSERT_EQ(tvq.decoded_range_count(), 2u);
        tvq.decoded_range(0, lo, hi);
        EXPECT_EQ(lo, 0x800u);
        EXPECT_EQ(hi, 0x800u + 2048);
        tvq.decoded_range(1, lo, hi);
        EXPECT_EQ(lo, 0x800u + 2048 + o.ovq);
        EXPECT_EQ(hi, lo + (w / 2) * (w / 2));
    }

    // size_bytes: texels (plus a third and one for mipmaps), by bits per texel; VQ adds the book.
    const struct {
        Tcw tcw;
        u32 w, h, bytes;
    } sizes[] = {
        {{.format = kTexRgb565}, 8, 8, 128},
        {{.format = kTexRgb565, .mip = true}, 8, 8, 172},  // 64 + 21 + 1 texels
        {{.format = kTexYuv422}, 16, 8, 256},
        {{.format = kTexPal8}, 8, 16, 128},
        {{.format = kTexPal4}, 8, 16, 64},
        {{.format = kTexPal4, .mip = true}, 8, 8, 43},
        {{.format = kTexArgb1555, .vq = true}, 8, 8, 2048 + 16},
        {{.format = kTexArgb1555, .vq = true, .mip = true}, 8, 8, 2048 + 21},
    };
    for (const auto& s : sizes) EXPECT_EQ(describe(s.tcw, s.w, s.h).size_bytes(), s.bytes);
    TextureInfo reserved;
    reserved.format = kTexReserved;
    reserved.width = reserved.height = 8;
    EXPECT_EQ(reserved.size_bytes(), 0u);
}

TEST(Texture, SingleTexelConversions) {
    EXPECT_EQ(argb1555_texel(0x8000), 0xff000000u);
    EXPECT_EQ(argb1555_texel(0x7fff), 0x00ffffffu);
    EXPECT_EQ(argb1555_texel(0x0421), 0x00080808u);  // 1 -> 0b00001000
    EXPECT_EQ(rgb565_texel(0xf800), 0xff0000ffu);
    EXPECT_EQ(rgb565_texel(0x07e0), 0xff00ff00u);
    EXPECT_EQ(rgb565_texel(0x0020), 0xff000400u);
    EXPECT_EQ(argb4444_texel(0xf00f), 0xffff0000u);
    EXPECT_EQ(argb4444_texel(0x1234), 0x11443322u);
}

// Every direct format, twiddled and linear, square and not: encode a known image, decode it back.
TEST(Texture, DirectFormatsRoundTrip) {
    std::vector<u8> vram(kVram);
    u32 seed = 1;
    for (u32 format : {kTexArgb1555, kTexRgb565, kTexArgb4444})
        for (bool linear : {false, true})
            for (auto [w, h] : {std::pair{8u, 8u}, {64u, 16u}, {8u, 128u}, {256u, 256u}}) {
                SCOPED_TRACE(testing::Message() << format << " " << linear << " " << w << "x" << h);
                const u32 address = 0x10000 + 8 * seed;
                const std::vector<u32> img = known_image(format, w, h, seed++);
                encode_direct(vram, address, format, img, w, h, !linear);
                const TextureInfo info =
                    describe({.address = address, .format = format, .linear = linear}, w, h);
                EXPECT_EQ(decode_both(info, vram, nullptr), img);
            }
}

TEST(Texture, StrideReplacesTheWidthOfALinearTexture) {
    std::vector<u8> vram(kVram);
    const u32 w = 40, h = 16;
    const std::vector<u32> img = known_image(kTexRgb565, w, h, 7);
    encode_direct(vram, 0x2000, kTexRgb565, img, w, h, false);
    const TextureInfo info = describe({.address = 0x2000, .format = kTexRgb565, .stride = true}, 8, h, w);
    EXPECT_EQ(info.width, w);
    EXPECT_FALSE(info.twiddled);
    EXPECT_EQ(decode_both(info, vram, nullptr), img);
}

TEST(Texture, PaletteFormatsRoundTrip) {
    std::vector<u8> vram(kVram);
    for (bool eight : {false, true})
        for (u32 select : {0u, 1u, 3u})
            for (auto [w, h] : {std::pair{8u, 8u}, {32u, 8u}, {16u, 64u}}) {
                SCOPED_TRACE(testing::Message() << eight << " " << select << " " << w << "x" << h);
                // An image of at most 16 (4-bit) or 256 (8-bit) colours.
                const u32 colours = eight ? 256 : 16;
                const std::vector<u32> swatch = known_image(99, colours, 1, select + w);
                std::vector<u32> img(w * h);
                std::mt19937 rng(w * 7 + h + select);
                for (u32& t : img) t = swatch[rng() % colours];
                std::vector<u32> palette(kPaletteEntries, 0xdeadbeef);
                const u32 base = eight ? select * 256 : select * 16;
                encode_palette(vram, 0x4000, eight ? 8 : 4, img, w, h, palette, base);
                const TextureInfo info = describe(
                    {.address = 0x4000, .format = eight ? kTexPal8 : kTexPal4, .palette_select = select},
                    w, h);
                EXPECT_EQ(info.palette_base, base);
                EXPECT_EQ(decode_both(info, vram, palette.data()), img);
            }
}

TEST(Texture, FourBitNibbleOrderAndPaletteBase) {
    // Texel 0 is the low nibble of byte 0, texel 1 (twiddled index 1: x 0, y 1) the high nibble.
    std::vector<u8> vram(kVram);
    vram[0x100] = 0x53;
    std::vector<u32> palette(kPaletteEntries);
    for (u32 i = 0; i < kPaletteEntries; ++i) palette[i] = i;
    const TextureInfo info = describe({.address = 0x100, .format = kTexPal4, .palette_select = 2}, 8, 8);
    const std::vector<u32> out = decode_both(info, vram, palette.data());
    EXPECT_EQ(out[0], 35u);      // (0, 0): nibble 3 + 32
    EXPECT_EQ(out[8], 37u);      // (0, 1): nibble 5 + 32
    EXPECT_EQ(out[1], 32u);      // (1, 0): index 2, byte 1, still zero
    std::vector<u32> none;
    EXPECT_FALSE(decode_texture(info, vram.data(), vram.size(), nullptr, none));
}

TEST(Texture, UnpackPalette) {
    std::vector<u32> words(kPaletteEntries, 0);
    words[0] = 0xffff8000;  // high half ignored by the 16-bit formats
    words[1] = 0x80112233;
    words[2] = 0x0000f00f;
    u32 out[kPaletteEntries];
    unpack_palette(words.data(), PaletteFormat::argb1555, out);
    EXPECT_EQ(out[0], 0xff000000u);
    unpack_palette(words.data(), PaletteFormat::rgb565, out);
    EXPECT_EQ(out[0], 0xff000084u);  // red 16 -> 0x84
    unpack_palette(words.data(), PaletteFormat::argb4444, out);
    EXPECT_EQ(out[2], 0xffff0000u);
    unpack_palette(words.data(), PaletteFormat::argb8888, out);
    EXPECT_EQ(out[1], 0x80332211u);  // red and blue swap into R, G, B, A byte order
    EXPECT_EQ(out[2], 0x000ff000u);
    EXPECT_EQ(out[1023], 0u);
}

TEST(Texture, Yuv422) {
    // Grey pairs round-trip, twiddled and linear.
    std::vector<u8> vram(kVram);
    for (bool linear : {false, true})
        for (auto [w, h] : {std::pair{8u, 8u}, {64u, 16u}, {16u, 64u}}) {
            SCOPED_TRACE(testing::Message() << linear << " " << w << "x" << h);
            std::mt19937 rng(w + h + linear);
            std::vector<YuvPair> pairs(w / 2 * h);
            std::vector<u32> img(w * h);
            for (u32 y = 0; y < h; ++y)
                for (u32 k = 0; k < w / 2; ++k) {
                    const u8 y0 = u8(rng()), y1 = u8(rng());
                    pairs[y * (w / 2) + k] = {128, y0, 128, y1};
                    img[y * w + 2 * k] = rgba(y0, y0, y0, 255);
                    img[y * w + 2 * k + 1] = rgba(y1, y1, y1, 255);
                }
            encode_yuv(vram, 0x8000, pairs, w, h, !linear);
            const TextureInfo info =
                describe({.address = 0x8000, .format = kTexYuv422, .linear = linear}, w, h);
            EXPECT_EQ(decode_both(info, vram, nullptr), img);
        }

    // Colour conversions, integer offsets truncated toward zero, then clamped.
    const struct {
        YuvPair p;
        u32 first, second;
    } cases[] = {
        {{128, 16, 128, 235}, 0xff101010, 0xffebebeb},
        {{228, 128, 28, 128}, rgba(0, 162, 255, 255), rgba(0, 162, 255, 255)},
        {{100, 100, 200, 0}, rgba(199, 61, 52, 255), rgba(99, 0, 0, 255)},
        {{128, 50, 127, 255}, rgba(49, 50, 50, 255), rgba(254, 255, 255, 255)},
    };
    for (const auto& c : cases) {
        std::vector<YuvPair> pairs(4 * 8, c.p);
        encode_yuv(vram, 0x8000, pairs, 8, 8, false);
        const TextureInfo info = describe({.address = 0x8000, .format = kTexYuv422, .linear = true}, 8, 8);
        const std::vector<u32> out = decode_both(info, vram, nullptr);
        EXPECT_EQ(out[0], c.first) << std::hex << out[0];
        EXPECT_EQ(out[1], c.second) << std::hex << out[1];
    }
}

TEST(Texture, BumpMapIsConstant) {
    std::vector<u8> vram(kVram, 0x5a);
    const TextureInfo info = describe({.format = kTexBumpMap}, 16, 8);
    const std::vector<u32> out = decode_both(info, vram, nullptr);
    ASSERT_EQ(out.size(), 128u);
    for (u32 t : out) EXPECT_EQ(t, 0xffff8080u);
}

TEST(Texture, VqRoundTrip) {
    std::vector<u8> vram(kVram);
    u32 seed = 3;
    for (u32 format : {kTexArgb1555, kTexRgb565, kTexArgb4444})
        for (auto [w, h] : {std::pair{8u, 8u}, {64u, 16u}, {16u, 128u}, {256u, 256u}}) {
            SCOPED_TRACE(testing::Message() << format << " " << w << "x" << h);
            const std::vector<u32> img = blocky_image(format, w, h, 200, seed++);
            ASSERT_TRUE(encode_vq(vram, 0x20000, 0, format, img, w, h));
            // Scan order bits do not matter: VQ is always twiddled.
            const TextureInfo info =
                describe({.address = 0x20000, .format = format, .linear = true, .vq = true}, w, h);
            EXPECT_EQ(decode_both(info, vram, nullptr), img);
        }
}

TEST(Texture, VqOtherFormats) {
    std::vector<u8> vram(kVram, 0x77);
    const std::vector<u32> zeros(64, 0);
    for (u32 format : {kTexYuv422, kTexPal4, kTexPal8}) {
        const u32 palette[kPaletteEntries] = {1, 2, 3};
        const TextureInfo info = describe({.format = format, .vq = true}, 8, 8);
        EXPECT_EQ(decode_both(info, vram, palette), zeros) << format;
    }
    const TextureInfo bump = describe({.format = kTexBumpMap, .vq = true}, 8, 8);
    EXPECT_EQ(decode_both(bump, vram, nullptr), std::vector<u32>(64, 0xffff8080u));
}

// Mipmapped textures: the smaller levels come first, the top level decodes from its offset.
TEST(Texture, MipmapLevelsPrecedeTheTopLevel) {
    std::vector<u8> vram(kVram);
    std::mt19937 noise(5);
    const u32 address = 0x40000;
    const struct {
        u32 width, offset;
    } levels16[] = {{8, 0x2c}, {16, 0xac}, {64, 0xaac}, {256, 0xaaac}};
    for (const auto& l : levels16) {
        SCOPED_TRACE(l.width);
        for (u32 i = 0; i < l.offset; ++i) vram[address + i] = u8(noise());  // the small levels
        const std::vector<u32> img = known_image(kTexArgb1555, l.width, l.width, l.width);
        encode_direct(vram, address + l.offset, kTexArgb1555, img, l.width, l.width, true);
        const TextureInfo info =
            describe({.address = address, .format = kTexArgb1555, .mip = true}, l.width, l.width);
        EXPECT_EQ(decode_both(info, vram, nullptr), img);
    }

    std::vector<u32> palette(kPaletteEntries);
    for (bool eight : {false, true}) {
        SCOPED_TRACE(eight);
        const u32 offset = eight ? 0x56 : 0x2c;  // 16 x 16
        for (u32 i = 0; i < offset; ++i) vram[address + i] = u8(noise());
        const std::vector<u32> swatch = known_image(99, 16, 1, 11);
        std::vector<u32> img(256);
        for (u32 i = 0; i < 256; ++i) img[i] = swatch[(i * 7 + i / 16) % 16];
        encode_palette(vram, address + offset, eight ? 8 : 4, img, 16, 16, palette, 0);
        const TextureInfo info =
            describe({.address = address, .format = eight ? kTexPal8 : kTexPal4, .mip = true}, 16, 16);
        EXPECT_EQ(decode_both(info, vram, palette.data()), img);
    }

    // VQ: the code book first, then the index bytes of the small levels, then the top level's.
    const std::vector<u32> img = blocky_image(kTexRgb565, 64, 64, 100, 21);
    for (u32 i = 0; i < 0x156; ++i) vram[address + 2048 + i] = u8(noise());
    ASSERT_TRUE(encode_vq(vram, address, 0x156, kTexRgb565, img, 64, 64));
    const TextureInfo info =
        describe({.address = address, .format = kTexRgb565, .vq = true, .mip = true}, 64, 64);
    EXPECT_EQ(decode_both(info, vram, nullptr), img);
}

TEST(Texture, DataOutsideVideoMemory) {
    // A 16-bit 8x8 texture needs 128 bytes: it fits exactly, or fails with zero texels.
    std::vector<u8> vram(0x1000, 0xff);
    TextureInfo info = describe({.address = 0x1000 - 128, .format = kTexRgb565}, 8, 8);
    std::vector<u32> out = decode_both(info, vram, nullptr);
    EXPECT_EQ(out, std::vector<u32>(64, 0xffffffffu));
    info = describe({.address = 0x1000 - 120, .format = kTexRgb565}, 8, 8);
    out = decode_both(info, vram, nullptr, false);
    EXPECT_EQ(out, std::vector<u32>(64, 0));

    // YUV and palette formats likewise.
    info = describe({.address = 0x1000 - 64, .format = kTexYuv422}, 8, 8);
    EXPECT_EQ(decode_both(info, vram, nullptr, false), std::vector<u32>(64, 0));
    const u32 palette[kPaletteEntries] = {};
    info = describe({.address = 0x1000 - 24, .format = kTexPal4}, 8, 8);
    EXPECT_EQ(decode_both(info, vram, palette, false), std::vector<u32>(64, 0));
    info = describe({.address = 0x1000 - 32, .format = kTexPal4}, 8, 8);
    decode_both(info, vram, palette, true);

    // VQ: a code book ending exactly at the end of memory leaves no room for the indices.
    info = describe({.address = 0x1000 - 2048, .format = kTexRgb565, .vq = true}, 8, 8);
    decode_both(info, vram, nullptr, false);
    info = describe({.address = 0x1000 - 2048 - 16, .format = kTexRgb565, .vq = true}, 8, 8);
    decode_both(info, vram, nullptr, true);
    info = describe({.address = 0x1000 - 2048 - 8, .format = kTexRgb565, .vq = true}, 8, 8);
    decode_both(info, vram, nullptr, false);
    info = describe({.address = 0x1000 - 2040, .format = kTexRgb565, .vq = true}, 8, 8);
    EXPECT_EQ(decode_both(info, vram, nullptr, false), std::vector<u32>(64, 0));

    // The reserved format never decodes.
    TextureInfo reserved = info;
    reserved.vq = 0;
    reserved.format = kTexReserved;
    EXPECT_FALSE(decode_texture(reserved, vram.data(), vram.size(), nullptr, out));
    EXPECT_EQ(out, std::vector<u32>(64, 0));
}

}  // namespace
}  // namespace orvex::render

namespace orvex::render {
namespace {

// Random control words over a small memory: decoding never reads outside it (checked under the
// address sanitizer) and the output always has width x height texels.
TEST(Texture, RandomDescriptionsStayInsideMemory) {
    std::mt19937 rng(777);
    std::vector<u32> palette(kPaletteEntries, 0x12345678);
    for (int i = 0; i < 3000; ++i) {
        const u64 size = 2048 + rng() % 40000;
        std::vector<u8> vram(size, u8(i));
        const u32 tcw = (u32(rng()) & 0xfe000000u) | (u32(rng()) % u32(size / 8 + 64));
        const u32 tsp = rng() % 64 & (rng() % 2 ? 0x3f : 0x12);
        const u32 stride = rng() % 3 == 0 ? rng() % 1100 : 0;
        TextureInfo info;
        if (!describe_texture(tcw, tsp, stride, info)) continue;
        std::vector<u32> out;
        decode_texture(info, vram.data(), vram.size(), palette.data(), out);
        ASSERT_EQ(out.size(), u64(info.width) * info.height);
    }
}

}  // namespace
}  // namespace orvex::render
