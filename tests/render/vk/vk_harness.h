#pragma once

// Shared pieces of the Vulkan renderer tests: a lavapipe context with the validation layer on, a
// renderer and offscreen target over a synthetic video memory, display-list builders and golden
// image comparison. Each test fails when the validation layer reported an error during it.

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/display_list.h"
#include "render/vk/context.h"
#include "render/vk/offscreen.h"
#include "render/vk/renderer.h"
#include "runtime/dc_memory.h"
#include "tests/render/ta_stream.h"

namespace orvex::render::vk::test {

using namespace orvex::render::test;

// Synchronisation validation too: missing barriers are reported as errors.
inline const bool g_sync_validation =
    setenv("VK_LAYER_ENABLES", "VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT", 0) == 0;

// Fails the test when the validation layer reported an error while it ran.
class VulkanTest : public ::testing::Test {
protected:
    u64 errors_before = 0;
    void SetUp() override { errors_before = g_vulkan_errors.load(); }
    void TearDown() override {
        EXPECT_EQ(g_vulkan_errors.load(), errors_before) << "the validation layer reported errors";
    }
};

// Environment variable set for one scope.
struct ScopedEnv {
    std::string name;
    ScopedEnv(const char* n, const char* value) : name(n) { setenv(n, value, 1); }
    ~ScopedEnv() { unsetenv(name.c_str()); }
};

// Context, offscreen target and renderer over an 8 MiB video memory.
struct Harness {
    Context context;
    Offscreen offscreen;
    Renderer renderer;
    std::vector<u8> vram = std::vector<u8>(mem::kVramSize, 0);
    u32 palette_words[1024] = {};
    FrameGeometry geometry;

    // Guest 640 x 480 drawn onto a small target keeps the software device quick.
    bool start(u32 width = 160, u32 height = 120) {
        if (!context.create({}, true)) {
            ADD_FAILURE() << "context: " << context.error;
            return false;
        }
        if (!offscreen.create(context, width, height)) {
            ADD_FAILURE() << "offscreen: " << offscreen.error;
            return false;
        }
        if (!renderer.create(context, offscreen.render_pass)) {
            ADD_FAILURE() << "renderer: " << renderer.error;
            return false;
        }
        renderer.set_memory(vram.data(), vram.size(), palette_words, PaletteFormat::argb8888);
        // The software device compiles shader variants at first use: allow slow first frames.
        offscreen.wait_timeout_ns = 120'000'000'000ull;
        return true;
    }
    std::vector<u32> render(const Frame& frame) {
        EXPECT_TRUE(offscreen.render(renderer, frame, geometry)) << offscreen.error;
        EXPECT_TRUE(offscreen.finish()) << offscreen.error;
        const u32* p = offscreen.pixels();
        if (!p) return {};
        return std::vector<u32>(p, p + size_t(offscreen.width) * offscreen.height);
    }
    u32 at(const std::vector<u32>& pixels, u32 x, u32 y) const { return pixels[y * offscreen.width + x]; }
};

// ISP/TSP word: depth compare, culling, Z write disable.
constexpr u32 isp(u32 compare, u32 cull = 0, bool z_write_disable = false) {
    return compare << 29 | cull << 27 | (z_write_disable ? 1u << 26 : 0);
}
constexpr u32 kGreaterEqual = 6;
constexpr u32 kAlways = 7;

// TSP word: blend instructions, use alpha, ignore texture alpha, shading, filter, size codes.
struct Tsp {
    u32 src = 1, dst = 0;
    bool use_alpha = false;
    bool ignore_texture_alpha = false;
    u32 shading = 0;
    u32 filter = 0;
    u32 clamp_uv = 0, flip_uv = 0;  // bit 1 U, bit 0 V
    u32 u_size = 0, v_size = 0;     // 8 << n texels
    u32 word() const {
        return src << 29 | dst << 26 | (use_alpha ? 1u << 20 : 0) | (ignore_texture_alpha ? 1u << 19 : 0) |
               flip_uv << 17 | clamp_uv << 15 | filter << 13 | shading << 6 | u_size << 3 | v_size;
    }
};

constexpr u32 argb(u32 a, u32 r, u32 g, u32 b) { return a << 24 | r << 16 | g << 8 | b; }

// Rectangles and strips of one display list, closed with end_of_list by `list`.
struct ListBuilder {
    TaStream stream;

    struct Look {
        u32 isp = orvex::render::vk::test::isp(kGreaterEqual);
        Tsp tsp;
        u32 tcw = 0;
        bool textured = false;
        bool offset = false;
    };

    void header(u32 list, const Look& look) {
        u32 bits = (look.textured ? kTextured : 0) | (look.offset ? kOffset : 0);
        stream.block({polygon_pcw(list, bits), look.isp, look.tsp.word(), look.tcw});
    }
    // A strip vertex: position, texture coordinates, colours.
    void vertex(const Look& look, bool last, float x, float y, float z, u32 color, u32 offset = 0, float u = 0,
                float v = 0) {
        if (look.textured)
            stream.vertex(last, x, y, z, fbits(u), fbits(v), color, offset);
        else
            stream.vertex(last, x, y, z, 0, 0, color, offset);
    }
    // An axis-aligned rectangle in guest pixels as a four-vertex strip; z per corner optional.
    void rect(u32 list, const Look& look, float x0, float y0, float x1, float y1, float z, u32 color,
              u32 offset = 0, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        rect_z(list, look, x0, y0, x1, y1, {z, z, z, z}, color, offset, u0, v0, u1, v1);
    }
    void rect_z(u32 list, const Look& look, float x0, float y0, float x1, float y1, std::array<float, 4> z,
                u32 color, u32 offset = 0, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        header(list, look);
        vertex(look, false, x0, y0, z[0], color, offset, u0, v0);
        vertex(look, false, x0, y1, z[1], color, offset, u0, v1);
        vertex(look, false, x1, y0, z[2], color, offset, u1, v0);
        vertex(look, true, x1, y1, z[3], color, offset, u1, v1);
    }
    void end_list() { stream.end_of_list(); }

    Frame frame() const {
        DisplayList list;
        list.reset();
        list.feed_stream(stream.words.data(), stream.words.size());
        return list.frame;
    }
};

inline u32 red_of(u32 p) { return p & 0xff; }
inline u32 green_of(u32 p) { return p >> 8 & 0xff; }
inline u32 blue_of(u32 p) { return p >> 16 & 0xff; }
inline u32 alpha_of(u32 p) { return p >> 24; }

// Largest difference of one channel between two pixels.
inline u32 channel_distance(u32 a, u32 b) {
    u32 worst = 0;
    for (u32 s = 0; s < 32; s += 8) {
        int d = int(a >> s & 0xff) - int(b >> s & 0xff);
        worst = std::max<u32>(worst, u32(std::abs(d)));
    }
    return worst;
}

// Pixel expected from float channels (0-1), alpha included.
inline u32 rgba(float r, float g, float b, float a) {
    auto c = [](float f) { return u32(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return c(r) | c(g) << 8 | c(b) << 16 | c(a) << 24;
}

// Compares with tests/render/vk/golden/<name>.png. A missing golden (or ORVEX_UPDATE_GOLDEN set)
// is written from this image instead. `tolerance` is the channel difference that counts as equal;
// `max_off` the fraction of pixels allowed beyond it (edges may rasterise differently).
inline void expect_golden(const std::string& name, const std::vector<u32>& pixels, u32 width, u32 height,
                          u32 tolerance = 2, double max_off = 0.01) {
    ASSERT_EQ(pixels.size(), size_t(width) * height);
    const std::string path = std::string(ORVEX_GOLDEN_DIR) + "/" + name + ".png";
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
    if (std::getenv("ORVEX_UPDATE_GOLDEN") || !std::filesystem::exists(path)) {
        std::filesystem::create_directories(ORVEX_GOLDEN_DIR);
        ASSERT_EQ(lodepng::encode(path, bytes, width, height), 0u) << path;
        std::printf("wrote golden image %s\n", path.c_str());
        return;
    }
    std::vector<unsigned char> golden;
    unsigned gw = 0, gh = 0;
    ASSERT_EQ(lodepng::decode(golden, gw, gh, path), 0u) << path;
    ASSERT_EQ(gw, width);
    ASSERT_EQ(gh, height);
    size_t off = 0;
    u32 worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        u32 g = u32(golden[4 * i]) | u32(golden[4 * i + 1]) << 8 | u32(golden[4 * i + 2]) << 16 |
                u32(golden[4 * i + 3]) << 24;
        u32 d = channel_distance(g, pixels[i]);
        worst = std::max(worst, d);
        if (d > tolerance) ++off;
    }
    EXPECT_LE(double(off), max_off * double(pixels.size()))
        << name << ": " << off << " pixels differ by more than " << tolerance << " (worst " << worst << ")";
}

}  // namespace orvex::render::vk::test
