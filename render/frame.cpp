#include "render/frame.h"

#include <algorithm>

namespace orvex::render {

void Frame::clear() {
    vertices.clear();
    for (auto& list : polygons) list.clear();
    modifier_triangles.clear();
    z_min = z_max = 0;
    strip_count = sprite_count = orphan_vertex_count = skipped_count = 0;
}

u64 Frame::polygon_count() const {
    u64 n = 0;
    for (const auto& list : polygons) n += list.size();
    return n;
}

void Frame::note_z(float z) {
    if (empty()) {
        z_min = z_max = z;
        return;
    }
    z_min = std::min(z_min, z);
    z_max = std::max(z_max, z);
}

bool polygon_tiles(const Frame& frame, const Polygon& polygon) {
    constexpr float kLow = -0.015625f, kHigh = 1.015625f;
    const u64 first = polygon.first_vertex;
    const u64 end = std::min<u64>(first + polygon.vertex_count, frame.vertices.size());
    for (u64 i = first; i < end; ++i) {
        const Vertex& v = frame.vertices[i];
        // Comparisons with NaN are false, so NaN never counts.
        if (v.u < kLow || v.u > kHigh || v.v < kLow || v.v > kHigh) return true;
    }
    return false;
}

}  // namespace orvex::render
