#include "render/background.h"

#include <bit>
#include <cstring>

#include "render/pvr_regs.h"
#include "runtime/dc_memory.h"

namespace orvex::render {

namespace {

// Reads 32-bit words of the 32-bit video-memory view; words past the end read as 0.
struct TagReader {
    const u8* vram;
    u64 size;

    u32 word(u32 address) const {
        const u64 at = mem::DcMemory::vram_map32(address & 0x7ffffc);
        if (at + 4 > size) return 0;
        u32 w;
        std::memcpy(&w, vram + at, 4);
        return w;
    }
    float f32(u32 address) const { return std::bit_cast<float>(word(address)); }
};

// ISP/TSP word bits of the background tag.
constexpr u32 kIspUv16 = 1u << 22;
constexpr u32 kIspGouraud = 1u << 23;
constexpr u32 kIspOffset = 1u << 24;
constexpr u32 kIspTexture = 1u << 25;

}  // namespace

bool add_background(Frame& frame, const u32* pvr_regs, const u8* vram, u64 vram_size) {
    if (!pvr_regs || !vram || vram_size == 0) return false;
    const u32 tag = pvr_regs[reg::kBackgroundTag];
    const float depth = std::bit_cast<float>(pvr_regs[reg::kBackgroundDepth]);
    const u32 tag_address =
        ((pvr_regs[reg::kParamBase] & 0x700000) + 4 * ((tag >> 3) & 0x1fffff)) & 0x7ffffc;
    const u32 skip = (tag >> 24) & 7;
    const u32 tag_offset = tag & 7;
    const bool shadow = (tag >> 27) & 1;

    const TagReader read{vram, vram_size};
    const u32 isp = read.word(tag_address);
    const u32 tsp = read.word(tag_address + 4);
    const u32 tcw = read.word(tag_address + 8);
    if (isp == 0 && tsp == 0 && tcw == 0) return false;

    const bool textured = isp & kIspTexture;
    const u32 extra = shadow && (pvr_regs[reg::kIspFeedCfg] & 0x100) ? skip : 0;
    const u32 stride = 12 + 4 * (skip + extra);
    u32 p = tag_address + 12 + tag_offset * stride;
    Vertex v[4];
    for (int i = 0; i < 3; ++i, p += stride) {
        u32 q = p;
        v[i].x = read.f32(q), v[i].y = read.f32(q + 4), v[i].z = read.f32(q + 8);
        q += 12;
        if (textured) {
            if (isp & kIspUv16) {
                // Packed the other way round from the vertex parameters: u low, v high.
                const u32 uv = read.word(q);
                v[i].u = std::bit_cast<float>(uv << 16);
                v[i].v = std::bit_cast<float>(uv & 0xffff0000u);
                q += 4;
            } else {
                v[i].u = read.f32(q), v[i].v = read.f32(q + 4);
                q += 8;
            }
        }
        v[i].base_color = read.word(q);
        v[i].offset_color = (isp & kIspOffset) ? read.word(q + 4) : 0;
    }

    // The tag's own depths are ignored: the plane lies just in front of the background depth.
    float z = depth - 0.000001f;
    if (!(z > 0.00000000001f)) z = 0.00000000001f;

    // Stretch the plane 256 pixels past each side of the 640-pixel screen.
    if (!textured) {
        v[0].x = -256, v[0].y = 0;
        v[1].x = 896, v[1].y = 0;
        v[2].x = -256, v[2].y = 480;
        v[3] = v[2];
        v[3].x = 896, v[3].y = 480;
    } else {
        if (v[2].x == v[1].x) {
            v[2].x = v[0].x;
            v[2].u = v[0].u;
        }
        const float du = (v[1].u - v[0].u) * 0.4f;
        v[0].x -= 256, v[0].u -= du;
        v[1].x += 256, v[1].u += du;
        v[2].x -= 256, v[2].u -= du;
        v[3] = v[2];
        v[3].x = v[1].x, v[3].u = v[1].u;
    }
    for (Vertex& corner : v) corner.z = z;

    Polygon poly;
    poly.first_vertex = u32(frame.vertices.size());
    poly.vertex_count = 4;
    poly.pcw = ((isp & kIspUv16) ? 1u : 0u) | ((isp & kIspGouraud) ? 2u : 0u) |
               ((isp & kIspOffset) ? 4u : 0u) | ((isp & kIspTexture) ? 8u : 0u) |
               (shadow ? 0x80u : 0u);
    poly.isp = (isp & 0x03ffffff) | 0xe0000000;  // depth compare always, no culling, z-write
    poly.tsp = tsp;
    poly.tcw = tcw;
    for (const Vertex& corner : v) {
        frame.note_z(corner.z);
        frame.vertices.push_back(corner);
    }
    auto& opaque = frame.polygons[kListOpaque];
    opaque.insert(opaque.begin(), poly);
    return true;
}

}  // namespace orvex::render
