#include "render/vk/offscreen.h"
#include "render/vk/barrier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvex::render::vk {

namespace {

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The frame digest log (ORVEX_RENDER_DIGEST): one line per finished frame.
struct DigestLog {
    FILE* file = nullptr;
    bool opened = false;
    ~DigestLog() {
        if (file) std::fclose(file);
    }
    FILE* get() {
        if (!opened) {
            opened = true;
            if (const char* path = std::getenv("ORVEX_RENDER_DIGEST")) {
                file = std::fopen(path, "wb");
                if (!file) std::fprintf(stderr, "render digest: cannot open output\n");
            }
        }
        return file;
    }
};
DigestLog g_digest;

}  // namespace

void reopen_render_digest() {
    if (g_digest.file) std::fclose(g_digest.file);
    g_digest.file = nullptr;
    g_digest.opened = false;
}

namespace {

VkImageAspectFlags depth_aspects(VkFormat format) {
    if (format == VK_FORMAT_D32_SFLOAT_S8_UINT || format == VK_FORMAT_D24_UNORM_S8_UINT)
        return VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;
    return VK_IMAGE_ASPECT_DEPTH_BIT;
}

int peel_setting() {
    const char* v = std::getenv("TAVUN_TRANSLUCENT_PEEL");
    if (!v) return 0;
    return std::min(std::atoi(v), 16);
}

}  // namespace

VkRenderPass Offscreen::make_pass(bool load_color, bool load_depth, VkImageLayout color_initial,
                                  VkImageLayout color_final) {
    VkAttachmentDescription attachments[2]{};
    attachments[0].format = VK_FORMAT_R8G8B8A8_UNORM;
    attachments[0].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[0].loadOp = load_color ? VK_ATTACHMENT_LOAD_OP_LOAD : VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[0].initialLayout = color_initial;
    attachments[0].finalLayout = color_final;
    attachments[1].format = depth_format;
    attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[1].loadOp = load_depth ? VK_ATTACHMENT_LOAD_OP_LOAD : VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[1].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[1].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[1].initialLayout =
        load_depth ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL : VK_IMAGE_LAYOUT_UNDEFINED;
    attachments[1].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;

    VkAttachmentReference color_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkAttachmentReference depth_ref{1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &color_ref;
    subpass.pDepthStencilAttachment = &depth_ref;

    // In: attachment writes of an earlier pass (peeling passes load what the last one stored).
    // Out: the colour is copied by transfer commands.
    VkSubpassDependency deps[2]{};
    deps[0].srcSubpass = VK_SUBPASS_EXTERNAL;
    deps[0].dstSubpass = 0;
    deps[0].srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    deps[0].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    deps[0].dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT |
                           VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    deps[0].dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT |
                            VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT |
                            VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    deps[1].srcSubpass = 0;
    deps[1].dstSubpass = VK_SUBPASS_EXTERNAL;
    deps[1].srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    deps[1].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    deps[1].dstStageMask = VK_PIPELINE_STAGE_TRANSFER_BIT;
    deps[1].dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;

    VkRenderPassCreateInfo info{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    info.attachmentCount = 2;
    info.pAttachments = attachments;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = deps;
    VkRenderPass pass = VK_NULL_HANDLE;
    if (vkCreateRenderPass(context->device, &info, nullptr, &pass) != VK_SUCCESS) return VK_NULL_HANDLE;
    return pass;
}

bool Offscreen::create(Context& ctx, u32 w, u32 h) {
    destroy();
    context = &ctx;
    width = w;
    height = h;
    auto fail = [&](const char* why) {
        error = why;
        return false;
    };
    if (w == 0 || h == 0) return fail("an offscreen target needs a non-empty size");
    VkDevice device = ctx.device;
    const VkExtent2D extent{w, h};
    if (!color.create(ctx, VK_FORMAT_R8G8B8A8_UNORM, extent,
                      VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, VK_IMAGE_ASPECT_COLOR_BIT))
        return fail("could not create the offscreen colour attachment");
    depth_format = pick_depth_format(ctx.physical);
    if (depth_format == VK_FORMAT_UNDEFINED ||
        !depth.create(ctx, depth_format, extent,
                      VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
                      VK_IMAGE_ASPECT_DEPTH_BIT))
        return fail("could not create the offscreen depth attachment");

    render_pass = make_pass(false, false, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    if (!render_pass) return fail("vkCreateRenderPass failed for the offscreen target");
    VkImageView views[2] = {color.view, depth.view};
    VkFramebufferCreateInfo fb{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
    fb.renderPass = render_pass;
    fb.attachmentCount = 2;
    fb.pAttachments = views;
    fb.width = w;
    fb.height = h;
    fb.layers = 1;
    if (vkCreateFramebuffer(device, &fb, nullptr, &framebuffer) != VK_SUCCESS) {
        framebuffer = VK_NULL_HANDLE;
        return fail("vkCreateFramebuffer failed for the offscreen target");
    }
    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = ctx.queue_family;
    if (vkCreateCommandPool(device, &pool, nullptr, &command_pool) != VK_SUCCESS) {
        command_pool = VK_NULL_HANDLE;
        return fail("vkCreateCommandPool failed for the offscreen target");
    }
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = command_pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    if (vkAllocateCommandBuffers(device, &alloc, &command_buffer) != VK_SUCCESS) {
        command_buffer = VK_NULL_HANDLE;
        return fail("vkAllocateCommandBuffers failed for the offscreen target");
    }
    VkFenceCreateInfo fence_info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    if (vkCreateFence(device, &fence_info, nullptr, &fence) != VK_SUCCESS) {
        fence = VK_NULL_HANDLE;
        return fail("vkCreateFence failed for the offscreen target");
    }
    if (!readback.ensure(ctx, u64(w) * h * 4, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT))
        return fail("could not allocate the readback buffer");
    for (auto& image : peel_depth)
        if (!image.create(ctx, depth_format, extent, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                          VK_IMAGE_ASPECT_DEPTH_BIT))
            return fail("could not create the depth-peeling images");
    peel_depth_pass = make_pass(true, false, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                                VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    if (!peel_depth_pass) return fail("vkCreateRenderPass failed for the peeling target");
    peel_color_pass = make_pass(true, true, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                                VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    if (!peel_color_pass) return fail("vkCreateRenderPass failed for the peeling colour pass");
    fb.renderPass = peel_depth_pass;
    if (vkCreateFramebuffer(device, &fb, nullptr, &peel_framebuffer) != VK_SUCCESS) {
        peel_framebuffer = VK_NULL_HANDLE;
        return fail("vkCreateFramebuffer failed for the peeling target");
    }
    return true;
}

void Offscreen::record_frame_digest() {
    FILE* f = g_digest.get();
    if (!f || !readback.mapped) return;
    std::vector<u32> words(size_t(width) * height);
    std::copy_n(static_cast<const u32*>(readback.mapped), words.size(), words.begin());
    u64 h = 0xcbf29ce484222325ull;
    for (u32 w : words) {
        h ^= w;
        h *= 0x100000001b3ull;
    }
    std::fprintf(f, "%llu,%u,%u,%016llx\n", (unsigned long long)frames, width, height, (unsigned long long)h);
    std::fflush(f);
}

bool Offscreen::finish() {
    if (!pending || !context) return true;
    auto start = Clock::now();
    VkResult r = vkWaitForFences(context->device, 1, &fence, VK_TRUE, wait_timeout_ns);
    wait_ms += ms_since(start);
    if (r != VK_SUCCESS) {
        // Still pending: neither the command buffer nor the fence may be reused yet.
        error = "the GPU did not finish the frame within a second";
        return false;
    }
    pending = false;
    record_frame_digest();
    return true;
}

const u32* Offscreen::pixels() {
    if (!rendered) return nullptr;
    finish();
    return static_cast<const u32*>(readback.mapped);
}

void Offscreen::begin_pass(VkRenderPass pass, VkFramebuffer fb, bool clear_depth_zero) {
    VkClearValue clears[2]{};
    clears[0].color = {{0.0f, 0.0f, 0.0f, 1.0f}};
    clears[1].depthStencil = {clear_depth_zero ? 0.0f : 1.0f, 0};
    VkRenderPassBeginInfo begin{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    begin.renderPass = pass;
    begin.framebuffer = fb;
    begin.renderArea = {{0, 0}, {width, height}};
    begin.clearValueCount = 2;
    begin.pClearValues = clears;
    vkCmdBeginRenderPass(command_buffer, &begin, VK_SUBPASS_CONTENTS_INLINE);
    VkViewport viewport{0, 0, float(width), float(height), 0.0f, 1.0f};
    VkRect2D scissor{{0, 0}, {width, height}};
    vkCmdSetViewport(command_buffer, 0, 1, &viewport);
    vkCmdSetScissor(command_buffer, 0, 1, &scissor);
}

void Offscreen::copy_depth(VkCommandBuffer cmd, const AttachmentImage& target) {
    const VkImageAspectFlags aspects = depth_aspects(depth_format);
    image_barrier(cmd, depth.image, aspects, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
                  VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT,
                  VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT);
    // The target may still be sampled by an earlier layer's fragments.
    image_barrier(cmd, target.image, aspects, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                  0, VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 0, 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 0, 1};
    region.extent = {width, height, 1};
    vkCmdCopyImage(cmd, depth.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, target.image,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    image_barrier(cmd, target.image, aspects, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                  VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    image_barrier(cmd, depth.image, aspects, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                  VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
                  VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                  VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT);
}

bool Offscreen::record_peeling(Renderer& renderer, const Frame& frame, const FrameGeometry& geometry, int layers) {
    VkCommandBuffer cmd = command_buffer;
    const VkExtent2D extent{width, height};
    renderer.draw_part(cmd, frame, geometry, extent, Renderer::kDrawOpaque, 0);
    vkCmdEndRenderPass(cmd);
    image_barrier(cmd, color.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                  VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
                  VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                  VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
    copy_depth(cmd, peel_depth[0]);
    for (int d = 1; d <= layers; ++d) {
        const AttachmentImage& previous = d % 2 == 0 ? peel_depth[1] : peel_depth[2];
        const AttachmentImage& next = d % 2 == 0 ? peel_depth[2] : peel_depth[1];
        renderer.set_peel_depth_views(peel_depth[0].view, d == 1 ? VK_NULL_HANDLE : previous.view);
        begin_pass(peel_depth_pass, peel_framebuffer, false);
        renderer.draw_part(cmd, frame, geometry, extent, Renderer::kDrawDepthPeel, d);
        vkCmdEndRenderPass(cmd);
        begin_pass(peel_color_pass, peel_framebuffer, false);
        renderer.draw_part(cmd, frame, geometry, extent, Renderer::kDrawTranslucent, d);
        vkCmdEndRenderPass(cmd);
        copy_depth(cmd, next);
    }
    image_barrier(cmd, color.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                  VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                  VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT);
    return true;
}

bool Offscreen::render(Renderer& renderer, const Frame& frame, const FrameGeometry& geometry) {
    if (!context || !command_buffer) return false;
    if (!finish()) return false;
    VkCommandBuffer cmd = command_buffer;
    vkResetCommandBuffer(cmd, 0);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (vkBeginCommandBuffer(cmd, &begin) != VK_SUCCESS) {
        error = "vkBeginCommandBuffer failed";
        return false;
    }
    auto start = Clock::now();
    renderer.prepare(cmd, frame);
    prepare_ms += ms_since(start);

    const int layers = peel_setting();
    if (layers > 0) renderer.set_peel_render_passes(peel_depth_pass, peel_color_pass);
    begin_pass(render_pass, framebuffer, true);
    const VkExtent2D extent{width, height};
    if (layers == 0) {
        renderer.draw(cmd, frame, geometry, extent);
        vkCmdEndRenderPass(cmd);
    } else if (layers < 0) {
        renderer.draw_part(cmd, frame, geometry, extent, Renderer::kDrawOpaque, 0);
        vkCmdEndRenderPass(cmd);
    } else {
        record_peeling(renderer, frame, geometry, layers);
    }

    VkMemoryBarrier execution{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 1, &execution, 0,
                         nullptr, 0, nullptr);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {width, height, 1};
    vkCmdCopyImageToBuffer(cmd, color.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback.buffer, 1, &copy);
    VkBufferMemoryBarrier to_host{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
    to_host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    to_host.dstAccessMask = VK_ACCESS_HOST_READ_BIT | VK_ACCESS_TRANSFER_READ_BIT;
    to_host.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.buffer = readback.buffer;
    to_host.size = VK_WHOLE_SIZE;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT,
                         VK_PIPELINE_STAGE_HOST_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 1, &to_host,
                         0, nullptr);
    if (vkEndCommandBuffer(cmd) != VK_SUCCESS) {
        error = "vkEndCommandBuffer failed";
        return false;
    }
    vkResetFences(context->device, 1, &fence);
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &cmd;
    if (vkQueueSubmit(context->queue, 1, &submit, fence) != VK_SUCCESS) {
        error = "vkQueueSubmit failed";
        return false;
    }
    rendered = true;
    pending = true;
    ++frames;
    return true;
}

void Offscreen::destroy() {
    if (context && context->device) {
        VkDevice device = context->device;
        if (pending) {
            // Nothing may be released while the frame can still run.
            vkWaitForFences(device, 1, &fence, VK_TRUE, UINT64_MAX);
            pending = false;
            record_frame_digest();
        }
        if (fence) vkDestroyFence(device, fence, nullptr);
        if (command_pool) vkDestroyCommandPool(device, command_pool, nullptr);
        if (framebuffer) vkDestroyFramebuffer(device, framebuffer, nullptr);
        if (peel_framebuffer) vkDestroyFramebuffer(device, peel_framebuffer, nullptr);
        if (render_pass) vkDestroyRenderPass(device, render_pass, nullptr);
        if (peel_depth_pass) vkDestroyRenderPass(device, peel_depth_pass, nullptr);
        if (peel_color_pass) vkDestroyRenderPass(device, peel_color_pass, nullptr);
    }
    fence = VK_NULL_HANDLE;
    command_pool = VK_NULL_HANDLE;
    command_buffer = VK_NULL_HANDLE;
    framebuffer = peel_framebuffer = VK_NULL_HANDLE;
    render_pass = peel_depth_pass = peel_color_pass = VK_NULL_HANDLE;
    readback.destroy();
    color.destroy();
    depth.destroy();
    for (auto& image : peel_depth) image.destroy();
    rendered = false;
    pending = false;
    context = nullptr;
}

}  // namespace orvex::render::vk
