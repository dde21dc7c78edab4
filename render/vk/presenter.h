#pragma once

// Draws one 32-bit image into the window's render pass: the guest image fitted with its aspect
// kept (plain, smooth or sharp-bilinear, averaged when shrunk), the text layer texel for texel, or
// the overlay picture. The image comes from the offscreen read-back buffer or from host memory
// through a staging buffer. Uploads are recorded outside the render pass, draws inside it.

#include <vulkan/vulkan.h>

#include <functional>
#include <string>

#include "render/vk/context.h"

namespace orvex::render::vk {

class Presenter {
public:
    struct PushConstants {
        float scale[2];
        float offset[2];
        float texel[2];
        float ratio[2];
        float mode[2];
    };
    static_assert(sizeof(PushConstants) == 40);

    // Host uploads alternate between this many staging buffers, one per window frame in flight,
    // so the host never rewrites bytes a submitted copy may still read.
    static constexpr u32 kStagingCopies = 2;

    bool smooth = false;
    bool sharp = false;
    bool layer = false;
    bool overlay = false;
    Context* context = nullptr;
    VkRenderPass render_pass = VK_NULL_HANDLE;
    VkShaderModule vertex_module = VK_NULL_HANDLE;
    VkShaderModule fragment_module = VK_NULL_HANDLE;
    VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    VkDescriptorSet set = VK_NULL_HANDLE;
    VkPipelineLayout pipeline_layout = VK_NULL_HANDLE;
    VkPipeline pipeline = VK_NULL_HANDLE;
    VkSampler sampler = VK_NULL_HANDLE;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    HostBuffer staging[kStagingCopies];
    u32 staging_next = 0;
    u32 image_width = 0, image_height = 0;
    bool ready = false;
    std::string error;
    // The last push constants drawn with (for inspection).
    PushConstants last_push{};

    using DrawHook = std::function<void(u32* pixels, u32 width, u32 height)>;

    Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter() { destroy(); }

    bool create(Context& context, VkRenderPass render_pass);
    bool set_smooth(bool smooth);
    bool ensure_image(u32 width, u32 height);
    bool upload(VkCommandBuffer cmd, const u32* pixels, u32 width, u32 height, const DrawHook& hook);
    bool upload_buffer(VkCommandBuffer cmd, VkBuffer buffer, u32 width, u32 height);
    bool draw(VkCommandBuffer cmd, VkExtent2D target);
    bool draw_layer(VkCommandBuffer cmd, VkExtent2D target);
    static VkExtent2D layer_extent(VkExtent2D target, u32 width, u32 height);
    void destroy_image();
    void destroy();

    // What draw() pushes and which scissor it sets for a target; false when nothing is drawn.
    bool fit(VkExtent2D target, PushConstants& push, VkRect2D& scissor) const;

private:
    bool make_sampler();
    void write_set();
    // Waits until no submitted work can use the image, the set or a staging buffer.
    void wait_idle();
};

}  // namespace orvex::render::vk
