// The window's frame cycle: acquire, record, submit, present, and the copy of the presented
// image for screenshots.

#include <algorithm>
#include <cstdio>

#include "platform/sdl_platform.h"
#include "render/vk/window.h"

namespace orvex::render::vk {

namespace p = orvex::platform;

namespace {

constexpr u64 kCaptureWaitNs = 1'000'000'000;
constexpr double kSlowFrameMs = 25.0;
constexpr int kFastFramesToStopWatching = 4;

// Byte order of the 4-byte swapchain formats a screenshot can read.
enum class PixelLayout { unknown, bgra8, rgba8, a2r10g10b10, a2b10g10r10 };

PixelLayout layout_of(VkFormat format) {
    switch (format) {
        case VK_FORMAT_B8G8R8A8_UNORM:
        case VK_FORMAT_B8G8R8A8_SRGB:
        case VK_FORMAT_B8G8R8A8_SNORM:
            return PixelLayout::bgra8;
        case VK_FORMAT_R8G8B8A8_UNORM:
        case VK_FORMAT_R8G8B8A8_SRGB:
        case VK_FORMAT_R8G8B8A8_SNORM:
        case VK_FORMAT_A8B8G8R8_UNORM_PACK32:
        case VK_FORMAT_A8B8G8R8_SRGB_PACK32:
            return PixelLayout::rgba8;
        case VK_FORMAT_A2R10G10B10_UNORM_PACK32:
            return PixelLayout::a2r10g10b10;
        case VK_FORMAT_A2B10G10R10_UNORM_PACK32:
            return PixelLayout::a2b10g10r10;
        default:
            return PixelLayout::unknown;
    }
}

}  // namespace

bool presented_to_rgb(VkFormat format, const u8* pixels, u32 width, u32 height,
                      std::vector<u8>& rgb) {
    const PixelLayout layout = layout_of(format);
    if (layout == PixelLayout::unknown || pixels == nullptr) return false;
    const size_t count = static_cast<size_t>(width) * height;
    rgb.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        const u8* s = pixels + 4 * i;
        u8* d = rgb.data() + 3 * i;
        switch (layout) {
            case PixelLayout::bgra8:
                d[0] = s[2], d[1] = s[1], d[2] = s[0];
                break;
            case PixelLayout::rgba8:
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                break;
            case PixelLayout::a2r10g10b10:
            case PixelLayout::a2b10g10r10: {
                const u32 w = static_cast<u32>(s[0]) | static_cast<u32>(s[1]) << 8 |
                              static_cast<u32>(s[2]) << 16 | static_cast<u32>(s[3]) << 24;
                const u32 low = (w >> 2) & 0xff, mid = (w >> 12) & 0xff, high = (w >> 22) & 0xff;
                const bool red_high = layout == PixelLayout::a2r10g10b10;
                d[0] = static_cast<u8>(red_high ? high : low);
                d[1] = static_cast<u8>(mid);
                d[2] = static_cast<u8>(red_high ? low : high);
                break;
            }
            case PixelLayout::unknown:
                break;
        }
    }
    return true;
}

void Window::watch_frame() {
    if (mode.countdown > 0) --mode.countdown;
    if (mode.watch_frames <= 0) return;
    const u64 now = p::current().get_ticks_ns();
    if (mode.last_frame_ns != 0) {
        const double interval = static_cast<double>(now - mode.last_frame_ns) / 1e6;
        mode.worst_interval_ms = std::max(mode.worst_interval_ms, interval);
        if (interval > kSlowFrameMs) {
            ++mode.slow_frames;
            mode.fast_frames = 0;
        } else if (++mode.fast_frames >= kFastFramesToStopWatching) {
            mode.watch_frames = 0;
            return;
        }
    }
    mode.last_frame_ns = now;
    --mode.watch_frames;
}

bool Window::begin_frame(u32& image_index, VkCommandBuffer& command_buffer) {
    watch_frame();
    if (swapchain == VK_NULL_HANDLE) return false;
    VkFence fence = fences[frame];
    vkWaitForFences(ctx.device, 1, &fence, VK_TRUE, UINT64_MAX);
    if (capture_fence == fence) capture_fence = VK_NULL_HANDLE;  // that copy is complete
    capture_ready = false;

    const VkResult r = vkAcquireNextImageKHR(ctx.device, swapchain, UINT64_MAX,
                                             acquire_semaphores[frame], VK_NULL_HANDLE,
                                             &image_index);
    if (r == VK_SUBOPTIMAL_KHR) {
        VkExtent2D now{};
        if (!current_surface_extent(now)) {
            resize_pending = true;
        } else if (now.width != extent.width || now.height != extent.height) {
            resize_pending = true;
        } else {
            resize_pending = false;
            ++suboptimal_ignored;
        }
    } else if (r == VK_ERROR_OUT_OF_DATE_KHR) {
        ++acquire_out_of_date;
        return false;
    } else if (r != VK_SUCCESS) {
        error = "vkAcquireNextImageKHR failed";
        return false;
    } else {
        resize_pending = false;
    }

    vkResetFences(ctx.device, 1, &fence);
    command_buffer = command_buffers[frame];
    vkResetCommandBuffer(command_buffer, 0);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(command_buffer, &begin);
    return true;
}

bool Window::end_frame(u32 image_index) {
    VkCommandBuffer cb = command_buffers[frame];
    vkEndCommandBuffer(cb);
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &acquire_semaphores[frame];
    submit.pWaitDstStageMask = &wait_stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &cb;
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &present_semaphores[image_index];
    vkQueueSubmit(ctx.queue, 1, &submit, fences[frame]);

    VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &present_semaphores[image_index];
    present.swapchainCount = 1;
    present.pSwapchains = &swapchain;
    present.pImageIndices = &image_index;
    const VkResult r = vkQueuePresentKHR(ctx.queue, &present);
    frame ^= 1;

    bool ok;
    if (r == VK_ERROR_OUT_OF_DATE_KHR) {
        ++present_out_of_date;
        ok = false;
    } else if (r == VK_SUBOPTIMAL_KHR) {
        VkExtent2D now{};
        if (current_surface_extent(now) && now.width == extent.width &&
            now.height == extent.height) {
            ++suboptimal_ignored;
            ok = true;
        } else {
            ++suboptimal_resized;
            ok = false;
        }
    } else {
        ok = r == VK_SUCCESS;
    }
    if (ok && resize_pending) {
        ++suboptimal_resized;
        ok = false;
    }
    return ok;
}

bool Window::capture_pixels(VkCommandBuffer command_buffer, u32 image_index) {
    capture_ready = false;
    if (command_buffer == VK_NULL_HANDLE || image_index >= images.size()) return false;
    if (!capture_supported) {
        error = "capture: this surface does not allow copying the presented image";
        return false;
    }
    if (layout_of(format) == PixelLayout::unknown) {
        error = "capture: the swapchain format " + std::to_string(static_cast<int>(format)) +
                " cannot be converted";
        return false;
    }
    if (capture_fence != VK_NULL_HANDLE) {
        if (vkWaitForFences(ctx.device, 1, &capture_fence, VK_TRUE, kCaptureWaitNs) != VK_SUCCESS) {
            return false;
        }
        capture_fence = VK_NULL_HANDLE;
    }
    const u64 bytes = static_cast<u64>(extent.width) * extent.height * 4;
    if (!capture.ensure(ctx, bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT)) return false;

    VkImageMemoryBarrier to_src{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    to_src.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    to_src.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    to_src.oldLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    to_src.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    to_src.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_src.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_src.image = images[image_index];
    to_src.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdPipelineBarrier(command_buffer, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                         VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &to_src);

    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {extent.width, extent.height, 1};
    vkCmdCopyImageToBuffer(command_buffer, images[image_index],
                           VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, capture.buffer, 1, &region);

    VkBufferMemoryBarrier to_host{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
    to_host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    to_host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    to_host.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    to_host.buffer = capture.buffer;
    to_host.size = VK_WHOLE_SIZE;
    VkImageMemoryBarrier back = to_src;
    back.srcAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    back.dstAccessMask = 0;
    back.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    back.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    vkCmdPipelineBarrier(command_buffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                         VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1, &to_host, 0, nullptr);
    vkCmdPipelineBarrier(command_buffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                         VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, nullptr, 0, nullptr, 1, &back);

    capture_extent = extent;
    capture_format = format;
    capture_fence = fences[frame];
    capture_ready = true;
    return true;
}

bool Window::read_pixels(std::vector<u8>& rgb, u32& width, u32& height) {
    if (!capture_ready) return false;
    if (capture_fence != VK_NULL_HANDLE) {
        if (vkWaitForFences(ctx.device, 1, &capture_fence, VK_TRUE, kCaptureWaitNs) != VK_SUCCESS) {
            return false;
        }
        capture_fence = VK_NULL_HANDLE;
    }
    width = capture_extent.width;
    height = capture_extent.height;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    if (capture.mapped == nullptr) return false;
    return presented_to_rgb(capture_format, static_cast<const u8*>(capture.mapped), width, height,
                            rgb);
}

}  // namespace orvex::render::vk
