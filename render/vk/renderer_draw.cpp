// Per-frame half of the renderer: texture preparation, vertex upload, ordering and drawing.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "render/vk/renderer.h"

namespace orvex::render::vk {

namespace {

struct Item {
    const Polygon* polygon;
    float z_max;
    float z_min;
    u8 blend;
    u8 alpha_test;
};

// Overlap statistics of translucent polygons (TAVUN_TRANSLUCENT_OVERLAP), reported at exit.
OverlapStats g_overlap;
bool g_overlap_registered = false;

void report_overlap() {
    std::fprintf(stderr,
                 "translucent overlap: frames=%llu pairs=%llu crossing=%llu frames_with_crossing=%llu "
                 "skipped_frames=%llu\n",
                 (unsigned long long)g_overlap.frames, (unsigned long long)g_overlap.pairs,
                 (unsigned long long)g_overlap.crossing, (unsigned long long)g_overlap.frames_with,
                 (unsigned long long)g_overlap.skipped);
}

int split_setting() {
    const char* v = std::getenv("TAVUN_TRANSLUCENT_SPLIT");
    if (!v) return 0;
    return std::clamp(std::atoi(v), 0, 16);
}

u8 channel(u32 color, u32 shift) { return u8(color >> shift); }

// One corner of a sub-quad of a translucent quad, perspective-correct in u, v and colours.
Vertex split_corner(const Vertex* p, float sigma, float tau) {
    const float w[4] = {(1 - sigma) * (1 - tau), (1 - sigma) * tau, sigma * (1 - tau), sigma * tau};
    Vertex out;
    for (int i = 0; i < 4; ++i) {
        out.x += w[i] * p[i].x;
        out.y += w[i] * p[i].y;
        out.z += w[i] * p[i].z;
    }
    if (out.z == 0) {
        out.u = p[0].u;
        out.v = p[0].v;
        out.base_color = p[0].base_color;
        out.offset_color = p[0].offset_color;
        return out;
    }
    float u = 0, v = 0;
    for (int i = 0; i < 4; ++i) {
        u += w[i] * p[i].z * p[i].u;
        v += w[i] * p[i].z * p[i].v;
    }
    out.u = u / out.z;
    out.v = v / out.z;
    auto mix = [&](u32 Vertex::*field) {
        u32 result = 0;
        for (u32 shift = 0; shift < 32; shift += 8) {
            float c = 0;
            for (int i = 0; i < 4; ++i) c += w[i] * p[i].z * float(channel(p[i].*field, shift));
            c = std::clamp(c / out.z, 0.0f, 255.0f);
            result |= u32(c + 0.5f) << shift;
        }
        return result;
    };
    out.base_color = mix(&Vertex::base_color);
    out.offset_color = mix(&Vertex::offset_color);
    return out;
}

void vertex_bounds(const std::vector<Vertex>& frame_vertices, const std::vector<Vertex>& split,
                   const Polygon& p, float box[4]) {
    box[0] = box[1] = INFINITY;
    box[2] = box[3] = -INFINITY;
    for (u32 i = 0; i < p.vertex_count; ++i) {
        u32 index = p.first_vertex + i;
        const Vertex& v = index < frame_vertices.size() ? frame_vertices[index]
                                                        : split[index - frame_vertices.size()];
        box[0] = std::min(box[0], v.x);
        box[1] = std::min(box[1], v.y);
        box[2] = std::max(box[2], v.x);
        box[3] = std::max(box[3], v.y);
    }
}

void count_overlaps(const std::vector<Item>& items, size_t first, const Frame& frame,
                    const std::vector<Vertex>& split) {
    if (!g_overlap_registered) {
        g_overlap_registered = true;
        std::atexit(report_overlap);
    }
    ++g_overlap.frames;
    const size_t n = items.size() - first;
    if (n > 2048) {
        ++g_overlap.skipped;
        return;
    }
    std::vector<std::array<float, 4>> boxes(n);
    for (size_t i = 0; i < n; ++i) vertex_bounds(frame.vertices, split, *items[first + i].polygon, boxes[i].data());
    bool any = false;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            const auto& A = boxes[a];
            const auto& B = boxes[b];
            if (!(std::max(A[0], B[0]) < std::min(A[2], B[2]) && std::max(A[1], B[1]) < std::min(A[3], B[3])))
                continue;
            ++g_overlap.pairs;
            const Item& ia = items[first + a];
            const Item& ib = items[first + b];
            if (ib.z_max > ia.z_min && ia.z_max > ib.z_min) {
                ++g_overlap.crossing;
                any = true;
            }
        }
    if (any) ++g_overlap.frames_with;
}

}  // namespace

const OverlapStats& translucent_overlap_stats() { return g_overlap; }

u32 Renderer::item_key(const Polygon& p, bool blend, DrawMode mode, s32 layer) {
    u32 key = (p.isp >> 29) | ((p.isp >> 27) & 3) << 4 | (p.tsp >> 29) << 6 | ((p.tsp >> 26) & 7) << 9;
    if (layer > 0 || mode == kDrawDepthPeel) {
        if (blend) key |= 1u << 12;
        if (mode == kDrawDepthPeel) key |= 1u << 3 | 1u << 14;
        if (layer > 0) key |= 1u << 13;
    } else if (blend) {
        key |= 1u << 12;
    } else if (!(p.isp >> 26 & 1)) {
        key |= 1u << 3;
    }
    return key;
}

s32 Renderer::item_flags(const Polygon& p, bool textured, bool alpha_test) {
    s32 flags = 0;
    if (textured) flags = 4 | s32(p.tsp >> 6 & 3) | (p.tsp >> 19 & 1 ? 8 : 0);
    if (p.pcw >> 2 & 1) flags |= 0x10;
    if (alpha_test) flags |= 0x20;
    if (p.tsp >> 20 & 1) flags |= 0x40;
    return flags;
}

void Renderer::set_memory(const u8* vram, u64 size, const u32* palette_words, PaletteFormat format) {
    textures.set_memory(vram, size, palette_words, format);
    textures.invalidate_changed_vram();
    frame_sets.clear();
}

void Renderer::prepare(VkCommandBuffer cmd, const Frame& frame) {
    // The previous frame has finished: what it used may now be released.
    retired_buffers.clear();
    vertex_buffer_recorded = false;
    textures.set_gpu_idle(true);
    depth_used = 0;
    set_peel_depth_views(VK_NULL_HANDLE, VK_NULL_HANDLE);

    ++textures.renders;
    textures.invalidate_changed_vram();
    frame_sets.clear();
    fallback_set = textures.fallback(cmd);

    struct Use {
        u32 tcw, tsp;
        bool tiles;
    };
    std::unordered_map<u64, Use> uses;
    for (u32 list = 0; list < kListCount; ++list)
        for (const Polygon& p : frame.polygons[list]) {
            if (!(p.pcw >> 3 & 1)) continue;
            const u64 key = u64(p.tcw) << 32 | (p.tsp & 0x3f);
            auto [it, added] = uses.try_emplace(key, Use{p.tcw, p.tsp, false});
            it->second.tcw = p.tcw;
            it->second.tsp = p.tsp;
            if (!it->second.tiles) it->second.tiles = polygon_tiles(frame, p);
        }
    for (auto& [key, use] : uses) frame_sets[key] = textures.get(cmd, use.tcw, use.tsp, use.tiles);
    textures.set_gpu_idle(false);
}

void Renderer::draw(VkCommandBuffer cmd, const Frame& frame, const FrameGeometry& geometry, VkExtent2D extent) {
    draw_part(cmd, frame, geometry, extent, kDrawAll, 0);
}

void Renderer::draw_part(VkCommandBuffer cmd, const Frame& frame, const FrameGeometry& geometry, VkExtent2D,
                         DrawMode mode, s32 layer) {
    if (frame.vertices.empty() || !context || !pipeline_layout) return;
    const int s = split_setting();
    const auto& translucent = frame.polygons[kListTranslucent];
    const bool with_translucent = mode == kDrawAll || mode == kDrawTranslucent || mode == kDrawDepthPeel;

    std::vector<Vertex> split_vertices;
    std::vector<Polygon> split_polygons;
    if (s >= 2 && with_translucent) {
        size_t q = 0;
        for (const Polygon& p : translucent) q += p.vertex_count == 4 ? size_t(s) * s : 1;
        split_vertices.reserve(4 * q);
        split_polygons.reserve(q);
    }

    std::vector<Item> items;
    auto add = [&](const Polygon& p, u8 blend, u8 alpha_test) {
        Item item{&p, 0.0f, 1.0f, blend, alpha_test};
        for (u32 i = 0; i < p.vertex_count && p.first_vertex + i < frame.vertices.size(); ++i) {
            const float z = frame.vertices[p.first_vertex + i].z;
            item.z_max = std::max(item.z_max, z);
            item.z_min = std::min(item.z_min, z);
        }
        items.push_back(item);
    };
    if (mode != kDrawTranslucent) {
        for (const Polygon& p : frame.polygons[kListOpaque]) add(p, 0, 0);
        for (const Polygon& p : frame.polygons[kListPunchThrough]) add(p, 0, 1);
    }
    const size_t first_translucent = items.size();
    if (with_translucent) {
        for (const Polygon& p : translucent) {
            if (s < 2 || p.vertex_count != 4 || p.first_vertex + 4 > frame.vertices.size()) {
                add(p, 1, 0);
                continue;
            }
            const Vertex* corners = &frame.vertices[p.first_vertex];
            for (int r = 0; r < s; ++r)
                for (int c = 0; c < s; ++c) {
                    const float s0 = float(c) / s, s1 = float(c + 1) / s, t0 = float(r) / s, t1 = float(r + 1) / s;
                    const u32 first = u32(frame.vertices.size() + split_vertices.size());
                    float z_sum = 0;
                    for (auto [sigma, tau] : {std::pair{s0, t0}, {s0, t1}, {s1, t0}, {s1, t1}}) {
                        split_vertices.push_back(split_corner(corners, sigma, tau));
                        z_sum += split_vertices.back().z;
                    }
                    Polygon sub = p;
                    sub.first_vertex = first;
                    sub.vertex_count = 4;
                    split_polygons.push_back(sub);
                    const float mean = z_sum / 4;
                    items.push_back(Item{&split_polygons.back(), mean, mean, 1, 0});
                }
        }
    }
    std::stable_sort(items.begin() + first_translucent, items.end(),
                     [](const Item& a, const Item& b) { return a.z_max < b.z_max; });

    if (std::getenv("TAVUN_TRANSLUCENT_OVERLAP")) count_overlaps(items, first_translucent, frame, split_vertices);

    // Vertex data: 13 floats per vertex.
    const size_t vertex_total = frame.vertices.size() + split_vertices.size();
    vertex_floats.resize(vertex_total * 13);
    float* out = vertex_floats.data();
    auto convert = [&](const Vertex& v) {
        *out++ = v.x;
        *out++ = v.y;
        *out++ = v.z;
        *out++ = v.u;
        *out++ = v.v;
        for (u32 color : {v.base_color, v.offset_color}) {
            *out++ = float(color >> 16 & 0xff) / 255.0f;
            *out++ = float(color >> 8 & 0xff) / 255.0f;
            *out++ = float(color & 0xff) / 255.0f;
            *out++ = float(color >> 24) / 255.0f;
        }
    };
    for (const Vertex& v : frame.vertices) convert(v);
    for (const Vertex& v : split_vertices) convert(v);
    const u64 bytes = vertex_floats.size() * sizeof(float);
    if (vertex_buffer.capacity < bytes && vertex_buffer_recorded) {
        // Draws recorded earlier in this command buffer still read the old buffer.
        retired_buffers.push_back(std::move(vertex_buffer));
        vertex_buffer_recorded = false;
    }
    if (!vertex_buffer.ensure(*context, bytes, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT)) return;
    vertex_buffer.write(vertex_floats.data(), bytes, 0);
    vertex_buffer_recorded = true;

    PushConstants push{};
    push.scale[0] = 2.0f / geometry.width;
    push.scale[1] = 2.0f / geometry.height;
    push.offset[0] = -1.0f - 2.0f * geometry.x / geometry.width;
    push.offset[1] = -1.0f - 2.0f * geometry.y / geometry.height;
    push.alpha_ref = geometry.alpha_ref;
    push.layer = layer;

    VkDeviceSize offset = 0;
    vkCmdBindVertexBuffers(cmd, 0, 1, &vertex_buffer.buffer, &offset);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_layout, 1, 1, &depth_set, 0, nullptr);

    if (std::getenv("TAVUN_DRAW_DEBUG")) {
        u32 use_alpha = 0, opaque_blend = 0, one_src = 0;
        for (const Polygon& p : translucent) {
            if (p.tsp >> 20 & 1) ++use_alpha;
            if ((p.tsp >> 29) == 4 && ((p.tsp >> 26) & 7) == 5 && !(p.tsp >> 20 & 1)) ++opaque_blend;
            if ((p.tsp >> 29) == 1) ++one_src;
        }
        std::fprintf(stderr, "draw mode=%u items=%zu translucent=%zu opaque=%zu use_alpha=%u opaque_blend=%u one_src=%u\n",
                     unsigned(mode), items.size(), translucent.size(), frame.polygons[kListOpaque].size(), use_alpha,
                     opaque_blend, one_src);
    }

    VkPipeline bound = VK_NULL_HANDLE;
    for (const Item& item : items) {
        const Polygon& p = *item.polygon;
        VkPipeline pipeline = pipeline_for(PipelineKey{item_key(p, item.blend, mode, layer)});
        if (!pipeline) continue;
        if (pipeline != bound) {
            vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
            bound = pipeline;
        }
        VkDescriptorSet set = VK_NULL_HANDLE;
        if (p.pcw >> 3 & 1) {
            auto it = frame_sets.find(u64(p.tcw) << 32 | (p.tsp & 0x3f));
            if (it != frame_sets.end()) set = it->second;
        }
        push.flags = item_flags(p, set != VK_NULL_HANDLE, item.alpha_test);
        if (!set) set = fallback_set;
        if (set)
            vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_layout, 0, 1, &set, 0, nullptr);
        vkCmdPushConstants(cmd, pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                           sizeof push, &push);
        vkCmdDraw(cmd, p.vertex_count, 1, p.first_vertex, 0);
    }
}

}  // namespace orvex::render::vk
