// Texture decode throughput per format, in megapixels (decoded texels) per second.

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "render/texture.h"

using namespace orvex;
using namespace orvex::render;

namespace {

struct Case {
    const char* name;
    u32 tcw;  // address 0x100000 (word 0x20000)
    u32 tsp;
    bool reference = false;
};

constexpr u32 kAddress = 0x100000 / 8;
constexpr u32 k512 = 6 << 3 | 6;  // 512 x 512
constexpr u32 k256 = 5 << 3 | 5;  // 256 x 256

double measure(const Case& c, const std::vector<u8>& vram, const u32* palette) {
    TextureInfo info;
    if (!describe_texture(c.tcw, c.tsp, 0, info)) return -1;
    std::vector<u32> out;
    const auto start = std::chrono::steady_clock::now();
    u64 texels = 0;
    double seconds = 0;
    do {
        for (int i = 0; i < 8; ++i) {
            const bool ok = c.reference
                                ? decode_texture_reference(info, vram.data(), vram.size(), palette, out)
                                : decode_texture(info, vram.data(), vram.size(), palette, out);
            if (!ok) return -1;
            texels += out.size();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (seconds < 0.25);
    return double(texels) / seconds / 1e6;
}

}  // namespace

int main() {
    std::vector<u8> vram(8u << 20);
    std::mt19937 rng(1);
    for (u8& b : vram) b = u8(rng());
    std::vector<u32> palette(kPaletteEntries);
    for (u32& p : palette) p = rng();

    const Case cases[] = {
        {"argb1555 twiddled 512x512", kAddress | 0u << 27, k512},
        {"argb1555 twiddled 512x512 (reference index)", kAddress | 0u << 27, k512, true},
        {"rgb565 linear 512x512", kAddress | 1u << 27 | 1u << 26, k512},
        {"argb4444 twiddled 512x512", kAddress | 2u << 27, k512},
        {"yuv422 twiddled 512x512", kAddress | 3u << 27, k512},
        {"yuv422 linear 512x512", kAddress | 3u << 27 | 1u << 26, k512},
        {"bump map 512x512", kAddress | 4u << 27, k512},
        {"pal4 512x512", kAddress | 5u << 27, k512},
        {"pal8 512x512", kAddress | 6u << 27, k512},
        {"vq rgb565 512x512", kAddress | 1u << 27 | 1u << 30, k512},
        {"vq argb1555 mipmapped 256x256", kAddress | 0u << 27 | 1u << 30 | 1u << 31, k256},
        {"argb1555 mipmapped 256x256", kAddress | 0u << 27 | 1u << 31, k256},
    };
    std::printf("texture decode throughput (megapixels per second)\n");
    for (const Case& c : cases) {
        const double mps = measure(c, vram, palette.data());
        if (mps < 0)
            std::printf("  %-46s failed\n", c.name);
        else
            std::printf("  %-46s %9.1f MP/s\n", c.name, mps);
    }
    return 0;
}
