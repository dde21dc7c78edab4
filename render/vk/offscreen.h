#pragma once

// The render target of the guest's frames: colour and depth images, the render passes the
// renderer draws into (the main pass and two depth-peeling passes), one command buffer with its
// fence, and a host-visible buffer that receives every rendered frame. One frame is in flight at
// most: the next render, or pixels(), waits for it.

#include <vulkan/vulkan.h>

#include <string>

#include "render/frame.h"
#include "render/vk/context.h"
#include "render/vk/renderer.h"

namespace orvex::render::vk {

// Closes the frame digest log so that the next finished frame reads ORVEX_RENDER_DIGEST again.
void reopen_render_digest();

class Offscreen {
public:
    u64 frames = 0;
    double prepare_ms = 0;
    double wait_ms = 0;
    Context* context = nullptr;
    u32 width = 0, height = 0;
    AttachmentImage color;
    AttachmentImage depth;
    AttachmentImage peel_depth[3];
    VkRenderPass render_pass = VK_NULL_HANDLE;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    VkRenderPass peel_depth_pass = VK_NULL_HANDLE;
    VkRenderPass peel_color_pass = VK_NULL_HANDLE;
    VkFramebuffer peel_framebuffer = VK_NULL_HANDLE;
    VkCommandPool command_pool = VK_NULL_HANDLE;
    VkCommandBuffer command_buffer = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    HostBuffer readback;
    bool rendered = false;
    bool pending = false;
    std::string error;
    // How long finish() waits for the GPU.
    u64 wait_timeout_ns = 1000000000ull;

    Offscreen() = default;
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen() { destroy(); }

    bool create(Context& context, u32 width, u32 height);
    // Records, copies into `readback` and submits one frame. While the previous frame is still
    // running past the wait (its fence unsignalled), the frame is skipped and false returned.
    bool render(Renderer& renderer, const Frame& frame, const FrameGeometry& geometry);
    // Waits for the submitted frame. On a time-out the frame stays pending.
    bool finish();
    // Null before the first frame; else the read-back words (after finish(), even a failed one).
    const u32* pixels();
    void destroy();

private:
    VkFormat depth_format = VK_FORMAT_UNDEFINED;
    bool record_peeling(Renderer& renderer, const Frame& frame, const FrameGeometry& geometry, int layers);
    void copy_depth(VkCommandBuffer cmd, const AttachmentImage& target);
    void begin_pass(VkRenderPass pass, VkFramebuffer fb, bool clear_depth_zero);
    VkRenderPass make_pass(bool load_color, bool load_depth, VkImageLayout color_initial,
                           VkImageLayout color_final);
    void record_frame_digest();
};

}  // namespace orvex::render::vk
