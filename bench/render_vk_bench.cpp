// Frames per second of the Vulkan renderer: render plus read-back of whole guest frames on the
// available device (lavapipe here), at scales 1 to 4 with frames of 2,000 and 10,000 polygons.

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "render/frame.h"
#include "render/vk/context.h"
#include "render/vk/offscreen.h"
#include "render/vk/renderer.h"
#include "runtime/dc_memory.h"

using namespace orvex;
using namespace orvex::render;
using namespace orvex::render::vk;

namespace {

// A game-like mix: 60 % opaque (a quarter textured), 10 % punch-through, 30 % translucent, quads of
// 16 to 96 guest pixels over the 640 x 480 screen.
Frame make_frame(u32 polygons) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos_x(-40, 640), pos_y(-40, 480), size(16, 96), depth(0.5f, 20);
    Frame frame;
    for (u32 i = 0; i < polygons; ++i) {
        const u32 kind = i % 10;
        const u32 list = kind < 6 ? kListOpaque : kind == 6 ? kListPunchThrough : kListTranslucent;
        const bool textured = kind < 2 || kind == 6 || kind == 9;
        Polygon p;
        p.first_vertex = u32(frame.vertices.size());
        p.vertex_count = 4;
        p.pcw = textured ? 8u : 0u;
        p.isp = 6u << 29;
        p.tsp = list == kListTranslucent ? (4u << 29 | 5u << 26 | 1u << 20) : (1u << 29);
        p.tsp |= 1u << 6 | 1u << 13;  // modulate, bilinear
        p.tcw = (0x10000 + (i % 16) * 0x800) / 8 | 1u << 26 | 1u << 27;  // 16 textures of 32 x 32 RGB565
        if (textured) p.tsp |= 2u << 3 | 2u;
        const float x = pos_x(rng), y = pos_y(rng), w = size(rng), h = size(rng), z = depth(rng);
        const u32 color = (list == kListTranslucent ? 0x80u : 0xffu) << 24 | (rng() & 0xffffff);
        const float xs[4] = {x, x, x + w, x + w}, ys[4] = {y, y + h, y, y + h};
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.x = xs[k];
            v.y = ys[k];
            v.z = z;
            v.u = float(k >> 1);
            v.v = float(k & 1);
            v.base_color = color;
            frame.vertices.push_back(v);
        }
        frame.polygons[list].push_back(p);
    }
    return frame;
}

}  // namespace

int main() {
    Context context;
    if (!context.create({}, false)) {
        std::fprintf(stderr, "bench_render_vk: %s\n", context.error.c_str());
        return 1;
    }
    std::vector<u8> vram(mem::kVramSize);
    std::mt19937 rng(99);
    for (u8& b : vram) b = u8(rng());
    u32 palette[1024] = {};
    std::printf("device: %s\n", context.device_name.c_str());
    std::printf("%-6s %-9s %-12s %8s %10s %11s %9s\n", "scale", "polygons", "target", "fps", "ms/frame",
                "prepare ms", "wait ms");
    for (u32 polygons : {2000u, 10000u}) {
        Frame frame = make_frame(polygons);
        for (u32 scale = 1; scale <= 4; ++scale) {
            Offscreen target;
            Renderer renderer;
            if (!target.create(context, 640 * scale, 480 * scale) ||
                !renderer.create(context, target.render_pass)) {
                std::fprintf(stderr, "bench_render_vk: %s%s\n", target.error.c_str(), renderer.error.c_str());
                return 1;
            }
            target.wait_timeout_ns = 60'000'000'000ull;
            renderer.set_memory(vram.data(), vram.size(), palette, PaletteFormat::argb8888);
            FrameGeometry geometry;
            // Warm-up frame: pipelines, textures and shader variants.
            target.render(renderer, frame, geometry);
            target.pixels();
            using Clock = std::chrono::steady_clock;
            const double prepare0 = target.prepare_ms, wait0 = target.wait_ms;
            const auto start = Clock::now();
            u32 frames = 0;
            double seconds = 0;
            volatile u32 sink = 0;
            while (frames < 3 || seconds < 1.0) {
                if (!target.render(renderer, frame, geometry)) {
                    std::fprintf(stderr, "bench_render_vk: %s\n", target.error.c_str());
                    return 1;
                }
                const u32* px = target.pixels();
                sink = sink + px[0];
                ++frames;
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
            }
            char size[32];
            std::snprintf(size, sizeof size, "%ux%u", 640 * scale, 480 * scale);
            std::printf("%-6u %-9u %-12s %8.1f %10.2f %11.2f %9.2f\n", scale, polygons, size, frames / seconds,
                        1000.0 * seconds / frames, (target.prepare_ms - prepare0) / frames,
                        (target.wait_ms - wait0) / frames);
        }
    }
    return 0;
}
