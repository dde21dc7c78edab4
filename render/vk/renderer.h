#pragma once

// Draws a guest Frame with Vulkan into the offscreen target: one graphics pipeline per 15-bit key
// of depth, culling and blending state, created on first use through a pipeline cache whose bytes
// are kept between runs; textures come from the texture cache.

#include <vulkan/vulkan.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "render/frame.h"
#include "render/vk/context.h"
#include "render/vk/texture_cache.h"

namespace orvex::render::vk {

// Where the guest screen lands on the target, and the punch-through alpha reference.
struct FrameGeometry {
    float x = 0, y = 0;
    float width = 640, height = 480;
    float alpha_ref = 1.0f / 255.0f;
};

// Overlap statistics of translucent polygons, gathered while TAVUN_TRANSLUCENT_OVERLAP is set and
// printed at exit.
struct OverlapStats {
    u64 frames = 0, pairs = 0, crossing = 0, frames_with = 0, skipped = 0;
};
const OverlapStats& translucent_overlap_stats();

class Renderer {
public:
    // Bits 0-2 depth compare, 3 depth write, 4-5 culling, 6-8 source blend, 9-11 destination
    // blend, 12 blending, 13 peeling pass, 14 depth only. Only the low 15 bits count.
    struct PipelineKey {
        u32 bits = 0;
        u16 masked() const { return u16(bits & 0x7fff); }
    };

    enum DrawMode : u32 { kDrawAll = 0, kDrawOpaque = 1, kDrawTranslucent = 2, kDrawDepthPeel = 3 };

    struct PushConstants {
        float scale[2];
        float offset[2];
        s32 flags;
        float alpha_ref;
        s32 layer;
    };
    static_assert(sizeof(PushConstants) == 28);

    double pipeline_ms = 0;
    u32 pipelines_while_playing = 0;
    double worst_pipeline_ms = 0;
    u32 pipeline_count = 0;
    VkPipelineCache pipeline_cache = VK_NULL_HANDLE;
    std::vector<u8> cache_blob;
    // The blob `create` was given passed the header checks and went to the driver.
    bool cache_blob_accepted = false;
    std::vector<u16> created_keys;
    std::vector<u16> warm_keys;
    bool warming = false;
    Context* context = nullptr;
    VkRenderPass render_pass = VK_NULL_HANDLE;
    VkRenderPass peel_depth_pass = VK_NULL_HANDLE;
    VkRenderPass peel_color_pass = VK_NULL_HANDLE;
    VkDescriptorSetLayout depth_set_layout = VK_NULL_HANDLE;
    VkDescriptorPool depth_pool = VK_NULL_HANDLE;
    VkDescriptorSet depth_set = VK_NULL_HANDLE;
    VkSampler depth_sampler = VK_NULL_HANDLE;
    AttachmentImage placeholder_depth;
    VkShaderModule vert_module = VK_NULL_HANDLE;
    VkShaderModule frag_module = VK_NULL_HANDLE;
    VkPipelineLayout pipeline_layout = VK_NULL_HANDLE;
    std::unordered_map<u16, VkPipeline> pipelines;
    VkDescriptorSetLayout texture_set_layout = VK_NULL_HANDLE;
    TextureCache textures;
    std::unordered_map<u64, VkDescriptorSet> frame_sets;
    VkDescriptorSet fallback_set = VK_NULL_HANDLE;
    HostBuffer vertex_buffer;
    std::vector<float> vertex_floats;
    std::string error;

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() { destroy(); }

    bool create(Context& context, VkRenderPass main_pass);
    void destroy();

    VkPipeline pipeline_for(const PipelineKey& key);
    void warm(const std::vector<u16>& keys);
    void warm_now();
    void set_peel_render_passes(VkRenderPass depth_only, VkRenderPass color);
    void set_peel_depth_views(VkImageView opaque_depth, VkImageView previous_depth);
    std::vector<u8> pipeline_cache_data() const;
    std::vector<u16> pipeline_keys() const { return created_keys; }

    // Per frame: texture work outside the render pass, after the GPU finished the previous frame.
    void set_memory(const u8* vram, u64 size, const u32* palette_words, PaletteFormat format);
    void prepare(VkCommandBuffer cmd, const Frame& frame);
    void draw(VkCommandBuffer cmd, const Frame& frame, const FrameGeometry& geometry, VkExtent2D extent);
    void draw_part(VkCommandBuffer cmd, const Frame& frame, const FrameGeometry& geometry,
                   VkExtent2D extent, DrawMode mode, s32 layer);

    // The key a polygon is drawn with (flags of the item decide blending and depth writes).
    static u32 item_key(const Polygon& polygon, bool blend, DrawMode mode, s32 layer);
    // Polygon flags pushed for the fragment stage; `textured` says a texture set was found.
    static s32 item_flags(const Polygon& polygon, bool textured, bool alpha_test);

    u64 retired_vertex_buffers() const { return retired_buffers.size(); }

private:
    // One depth set per pair of views: a set bound by recorded commands must not be rewritten,
    // and one frame's peeling layers bind different pairs.
    struct DepthSet {
        VkImageView opaque;
        VkImageView previous;
        VkDescriptorSet set;
    };
    static constexpr u32 kDepthSets = 8;
    std::vector<DepthSet> depth_sets;
    u32 depth_used = 0;

    // Vertex buffers replaced while recorded draws still used them; freed at the next prepare.
    std::vector<HostBuffer> retired_buffers;
    bool vertex_buffer_recorded = false;
    VkPipeline create_pipeline(u16 key);
};

}  // namespace orvex::render::vk
