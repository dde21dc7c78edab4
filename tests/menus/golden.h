#pragma once

// Exact comparison of a drawn image with a committed PNG. With ORVEX_UPDATE_GOLDEN set the
// image is written instead (and the test fails, so an update is never silent).

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvex::render::testing {

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    Image(uint32_t w, uint32_t h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t* data() { return pixels.data(); }
    uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

inline void expect_golden(const Image& image, const std::string& name) {
    const std::string path = std::string(ORVEX_MENU_GOLDEN_DIR) + "/" + name + ".png";
    std::vector<unsigned char> rgba(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c) rgba[i * 4 + c] = (image.pixels[i] >> (8 * c)) & 0xff;
    if (std::getenv("ORVEX_UPDATE_GOLDEN")) {
        ASSERT_EQ(lodepng::encode(path, rgba, image.width, image.height), 0u);
        FAIL() << "golden image written: " << path;
    }
    std::vector<unsigned char> expected;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(expected, w, h, path), 0u) << "missing golden image " << path;
    ASSERT_EQ(w, image.width) << name;
    ASSERT_EQ(h, image.height) << name;
    size_t first_diff = expected.size();
    size_t diffs = 0;
    for (size_t i = 0; i < expected.size(); i += 4) {
        bool same = true;
        for (int c = 0; c < 4; ++c) same &= expected[i + c] == rgba[i + c];
        if (!same) {
            ++diffs;
            if (first_diff == expected.size()) first_diff = i / 4;
        }
    }
    EXPECT_EQ(diffs, 0u) << name << ": first differing pixel at x=" << first_diff % w
                         << " y=" << first_diff / w;
}

}  // namespace orvex::render::testing
