#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lodepng.h>

#include "port/desktop/overlay.h"
#include "tests/port/temp_folder.h"

namespace tavun::desktop {
namespace {

std::string encode_rgba(unsigned w, unsigned h, const std::vector<unsigned char>& rgba) {
    unsigned char* png = nullptr;
    size_t size = 0;
    EXPECT_EQ(lodepng_encode32(&png, &size, rgba.data(), w, h), 0u);
    std::string out(reinterpret_cast<char*>(png), size);
    free(png);
    return out;
}

std::string encode_with(LodePNGColorType type, unsigned w, unsigned h,
                        const std::vector<unsigned char>& raw,
                        const std::vector<std::array<unsigned char, 4>>& palette = {}) {
    LodePNGState state;
    lodepng_state_init(&state);
    state.info_raw.colortype = type;
    state.info_raw.bitdepth = 8;
    state.info_png.color.colortype = type;
    state.info_png.color.bitdepth = 8;
    state.encoder.auto_convert = 0;
    for (const auto& p : palette) {
        lodepng_palette_add(&state.info_png.color, p[0], p[1], p[2], p[3]);
        lodepng_palette_add(&state.info_raw, p[0], p[1], p[2], p[3]);
    }
    unsigned char* png = nullptr;
    size_t size = 0;
    EXPECT_EQ(lodepng_encode(&png, &size, raw.data(), w, h, &state), 0u);
    lodepng_state_cleanup(&state);
    std::string out(reinterpret_cast<char*>(png), size);
    free(png);
    return out;
}

// A PNG signature and IHDR chunk claiming the given size, with no image data after it.
std::string header_only(std::uint32_t w, std::uint32_t h) {
    std::string chunk = "IHDR";
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) chunk += char(v >> shift);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = lodepng_crc32(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size());
    std::string out = "\x89PNG\r\n\x1a\n";
    out += std::string("\x00\x00\x00\x0d", 4) + chunk;
    for (int shift = 24; shift >= 0; shift -= 8) out += char(crc >> shift);
    return out;
}

struct Loaded {
    bool ok = false;
    std::uint32_t w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::string message;
};

Loaded load(const std::filesystem::path& file, std::uint32_t max_dimension) {
    Loaded r;
    testing::internal::CaptureStderr();
    r.ok = read_overlay(file, max_dimension, r.w, r.h, r.pixels);
    r.message = testing::internal::GetCapturedStderr();
    return r;
}

std::vector<unsigned char> bytes_of(const std::vector<std::uint32_t>& pixels) {
    std::vector<unsigned char> out(pixels.size() * 4);
    std::memcpy(out.data(), pixels.data(), out.size());
    return out;
}

TEST(Overlay, PremultipliesEveryPixel) {
    TempFolder dir;
    const auto file = dir.path() / "o.png";
    dir.write(file, encode_rgba(4, 2, {255, 128, 0, 128, 10, 20, 30, 0, 1, 2, 3, 255, 200, 100, 50, 1,
                                       255, 255, 255, 255, 0, 0, 0, 0, 90, 60, 30, 170, 7, 8, 9, 64}));
    Loaded r = load(file, 16);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.w, 4u);
    EXPECT_EQ(r.h, 2u);
    const std::vector<unsigned char> want = {128, 64, 0, 128,  0, 0, 0, 0,      1, 2, 3, 255,
                                             1, 0, 0, 1,       255, 255, 255, 255, 0, 0, 0, 0,
                                             60, 40, 20, 170,  2, 2, 2, 64};
    EXPECT_EQ(bytes_of(r.pixels), want);
}

TEST(Overlay, GreyAndPaletteImagesComeOutAsRgba) {
    TempFolder dir;
    const auto grey = dir.path() / "grey.png";
    dir.write(grey, encode_with(LCT_GREY, 2, 1, {0, 200}));
    Loaded g = load(grey, 16);
    ASSERT_TRUE(g.ok) << g.message;
    EXPECT_EQ(bytes_of(g.pixels), (std::vector<unsigned char>{0, 0, 0, 255, 200, 200, 200, 255}));

    const auto pal = dir.path() / "pal.png";
    dir.write(pal, encode_with(LCT_PALETTE, 3, 1, {1, 0, 1}, {{10, 20, 30, 255}, {255, 0, 255, 51}}));
    Loaded p = load(pal, 16);
    ASSERT_TRUE(p.ok) << p.message;
    EXPECT_EQ(bytes_of(p.pixels),
              (std::vector<unsigned char>{51, 0, 51, 51, 10, 20, 30, 255, 51, 0, 51, 51}));
}

TEST(Overlay, RefusesUnusableFilesWithTheirMessage) {
    TempFolder dir;
    const std::string header_msg = "overlay: cabecera o dimensiones PNG no admitidas\n";
    struct Case {
        const char* name;
        std::string contents;  // "<none>": no file at all
        std::uint32_t max_dimension;
        bool ok;
        std::string message;  // prefix of the message
    };
    std::vector<unsigned char> px(5 * 4 * 4, 255);
    const Case cases[] = {
        {"missing", "<none>", 64, false, "overlay: no se pudo abrir el PNG configurado en tavun.toml\n"},
        {"empty", "", 64, false, "overlay: tamano de archivo PNG no admitido\n"},
        {"text", "no soy un PNG\n", 64, false, header_msg},
        {"as wide as allowed", encode_rgba(4, 5, {px.begin(), px.begin() + 80}), 5, true, ""},
        {"one pixel wider", encode_rgba(5, 4, {px.begin(), px.begin() + 80}), 4, false, header_msg},
        {"one pixel taller", encode_rgba(4, 5, {px.begin(), px.begin() + 80}), 4, false, header_msg},
        {"zero width", header_only(0, 4), 64, false, header_msg},
        // 32 Mi pixels pass the header check (the data then fails to decode); one row more does not.
        {"largest pixel count", header_only(8192, 4096), 8192, false, "overlay PNG: "},
        {"too many pixels", header_only(8192, 4097), 8192, false, header_msg},
        {"damaged data", encode_rgba(4, 5, {px.begin(), px.begin() + 80}).substr(0, 60), 64, false,
         "overlay PNG: "},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / (std::string(c.name) + ".png");
        if (c.contents != "<none>") dir.write(file, c.contents);
        Loaded r = load(file, c.max_dimension);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.message.substr(0, c.message.size()), c.message) << c.name;
        if (c.message.empty()) EXPECT_EQ(r.message, "") << c.name;
    }
}

}  // namespace
}  // namespace tavun::desktop
