// The window's lifetime and its swapchain: creation, rebuilds, present modes, fullscreen
// switching and the statistics printed at the end.

#include <algorithm>
#include <cstdio>

#include "platform/env.h"
#include "platform/sdl_platform.h"
#include "render/vk/window.h"

namespace orvex::render::vk {

namespace p = orvex::platform;

namespace {

constexpr int kSwitchCountdownFrames = 20;
constexpr int kWatchFrames = 60;

double ms_between(u64 from_ns, u64 to_ns) { return static_cast<double>(to_ns - from_ns) / 1e6; }

bool env_starts_with(const char* name, char c) {
    const auto value = p::env_get(name);
    return value && !value->empty() && (*value)[0] == c;
}

}  // namespace

VkExtent2D swapchain_extent(const VkSurfaceCapabilitiesKHR& caps, int window_width,
                            int window_height) {
    if (caps.currentExtent.width != 0xFFFFFFFFu) return caps.currentExtent;
    VkExtent2D out;
    out.width = std::clamp(static_cast<u32>(std::max(window_width, 0)), caps.minImageExtent.width,
                           caps.maxImageExtent.width);
    out.height = std::clamp(static_cast<u32>(std::max(window_height, 0)),
                            caps.minImageExtent.height, caps.maxImageExtent.height);
    return out;
}

u32 swapchain_image_count(const VkSurfaceCapabilitiesKHR& caps) {
    u32 count = caps.minImageCount + 1;
    if (caps.maxImageCount != 0 && caps.maxImageCount < count) count = caps.maxImageCount;
    return count;
}

bool Window::create(const char* title, int width, int height, bool validation) {
    p::Platform& desk = p::current();
    if (!desk.init_subsystem(p::kInitGamepad)) desk.clear_error();
    if (!desk.init_subsystem(p::kInitVideo)) {
        error = std::string("SDL_Init: ") + desk.get_error();
        return false;
    }
    u64 flags = p::kWindowVulkan | p::kWindowResizable;
    if (start_fullscreen) flags |= p::kWindowFullscreen;
    sdl_window = desk.create_window(title, width, height, flags);
    if (sdl_window == nullptr) {
        error = std::string("SDL_CreateWindow: ") + desk.get_error();
        return false;
    }
    is_fullscreen = start_fullscreen;
    if (env_starts_with("TAVUN_SYNC_WINDOW", '1')) sync_window = true;
    if (env_starts_with("TAVUN_OLD_SWAPCHAIN", '0')) reuse_swapchain = false;
    desk.start_text_input(sdl_window);

    if (!ctx.create(desk.vulkan_instance_extensions(), validation)) {
        error = ctx.error;
        return false;
    }
    if (!desk.vulkan_create_surface(sdl_window, ctx.instance, &surface)) {
        surface = VK_NULL_HANDLE;
        error = std::string("SDL_Vulkan_CreateSurface: ") + desk.get_error();
        return false;
    }
    VkBool32 supported = VK_FALSE;
    if (vkGetPhysicalDeviceSurfaceSupportKHR(ctx.physical, ctx.queue_family, surface, &supported) !=
            VK_SUCCESS ||
        !supported) {
        error = "the graphics queue cannot present to this surface";
        return false;
    }

    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = ctx.queue_family;
    if (vkCreateCommandPool(ctx.device, &pool, nullptr, &command_pool) != VK_SUCCESS) {
        error = "vkCreateCommandPool failed";
        return false;
    }
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = command_pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 2;
    if (vkAllocateCommandBuffers(ctx.device, &alloc, command_buffers.data()) != VK_SUCCESS) {
        error = "vkAllocateCommandBuffers failed";
        return false;
    }
    VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    fence.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    VkSemaphoreCreateInfo sem{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    for (int i = 0; i < 2; ++i) {
        if (vkCreateFence(ctx.device, &fence, nullptr, &fences[i]) != VK_SUCCESS ||
            vkCreateSemaphore(ctx.device, &sem, nullptr, &acquire_semaphores[i]) != VK_SUCCESS) {
            error = "could not create the frame fences and semaphores";
            return false;
        }
    }

    refresh_devices();
    set_bindings(Bindings::defaults());
    return create_swapchain();
}

bool Window::current_surface_extent(VkExtent2D& out, VkSurfaceCapabilitiesKHR* caps_out) {
    VkSurfaceCapabilitiesKHR caps{};
    if (surface == VK_NULL_HANDLE ||
        vkGetPhysicalDeviceSurfaceCapabilitiesKHR(ctx.physical, surface, &caps) != VK_SUCCESS) {
        return false;
    }
    if (caps_out != nullptr) *caps_out = caps;
    out = caps.currentExtent;
    if (caps.currentExtent.width == 0xFFFFFFFFu) {
        int w = 0, h = 0;
        p::current().get_window_size_in_pixels(sdl_window, &w, &h);
        out.width = static_cast<u32>(std::max(w, 0));
        out.height = static_cast<u32>(std::max(h, 0));
    }
    return true;
}

bool Window::surface_changed() {
    VkExtent2D now{};
    if (!current_surface_extent(now)) return true;
    return now.width != extent.width || now.height != extent.height;
}

bool Window::create_render_pass() {
    VkAttachmentDescription attachments[2]{};
    attachments[0].format = format;
    attachments[0].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[0].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[0].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachments[0].finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    attachments[1].format = depth_format;
    attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[1].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[1].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[1].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachments[1].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;

    VkAttachmentReference colour_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkAttachmentReference depth_ref{1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colour_ref;
    subpass.pDepthStencilAttachment = &depth_ref;

    VkSubpassDependency dep{};
    dep.srcSubpass = VK_SUBPASS_EXTERNAL;
    dep.dstSubpass = 0;
    dep.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT |
                       VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT;
    dep.dstStageMask = dep.srcStageMask;
    dep.srcAccessMask = 0;
    dep.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT |
                        VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;

    VkRenderPassCreateInfo info{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    info.attachmentCount = 2;
    info.pAttachments = attachments;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 1;
    info.pDependencies = &dep;
    return vkCreateRenderPass(ctx.device, &info, nullptr, &render_pass) == VK_SUCCESS;
}

VkPresentModeKHR Window::choose_present_mode() {
    if (present_mode == 0) return VK_PRESENT_MODE_FIFO_KHR;
    const VkPresentModeKHR wanted =
        present_mode == 1 ? VK_PRESENT_MODE_MAILBOX_KHR : VK_PRESENT_MODE_IMMEDIATE_KHR;
    u32 count = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(ctx.physical, surface, &count, nullptr);
    std::vector<VkPresentModeKHR> modes(count);
    vkGetPhysicalDeviceSurfacePresentModesKHR(ctx.physical, surface, &count, modes.data());
    if (std::find(modes.begin(), modes.end(), wanted) != modes.end()) return wanted;
    std::fprintf(stderr, "present mode not available on this surface; using vsync\n");
    return VK_PRESENT_MODE_FIFO_KHR;
}

bool Window::create_swapchain() {
    VkSurfaceCapabilitiesKHR caps{};
    if (surface == VK_NULL_HANDLE ||
        vkGetPhysicalDeviceSurfaceCapabilitiesKHR(ctx.physical, surface, &caps) != VK_SUCCESS) {
        error = "cannot read the surface capabilities";
        return false;
    }
    u32 count = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(ctx.physical, surface, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(count);
    vkGetPhysicalDeviceSurfaceFormatsKHR(ctx.physical, surface, &count, formats.data());
    formats.resize(count);
    if (formats.empty()) {
        error = "the surface reports no formats";
        return false;
    }
    VkSurfaceFormatKHR chosen = formats[0];
    for (const VkSurfaceFormatKHR& f : formats) {
        if (f.format == VK_FORMAT_B8G8R8A8_UNORM &&
            f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) {
            chosen = f;
        }
    }
    format = chosen.format;

    int window_width = 0, window_height = 0;
    if (caps.currentExtent.width == 0xFFFFFFFFu) {
        p::current().get_window_size_in_pixels(sdl_window, &window_width, &window_height);
    }
    extent = swapchain_extent(caps, window_width, window_height);
    if (extent.width == 0 || extent.height == 0) return true;  // minimised: no swapchain
    const u32 image_count = swapchain_image_count(caps);

    // Copying the presented image for screenshots needs transfer-source usage; not every
    // surface allows it.
    capture_supported = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;
    VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    info.surface = surface;
    info.minImageCount = image_count;
    info.imageFormat = chosen.format;
    info.imageColorSpace = chosen.colorSpace;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT |
                      (capture_supported ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = caps.currentTransform;
    info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    info.presentMode = choose_present_mode();
    info.clipped = VK_TRUE;
    info.oldSwapchain = old_swapchain;
    if (vkCreateSwapchainKHR(ctx.device, &info, nullptr, &swapchain) != VK_SUCCESS) {
        swapchain = VK_NULL_HANDLE;
        error = "vkCreateSwapchainKHR failed";
        return false;
    }

    vkGetSwapchainImagesKHR(ctx.device, swapchain, &count, nullptr);
    images.resize(count);
    vkGetSwapchainImagesKHR(ctx.device, swapchain, &count, images.data());
    depth_format = pick_depth_format(ctx.physical);
    if (depth_format == VK_FORMAT_UNDEFINED) {
        error = "no supported depth format";
        return false;
    }
    if (!depth.create(ctx, depth_format, extent, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
                      VK_IMAGE_ASPECT_DEPTH_BIT)) {
        error = "could not create the depth buffer";
        return false;
    }
    if (!create_render_pass()) {
        error = "vkCreateRenderPass failed";
        return false;
    }
    for (VkImage image : images) {
        VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        view.image = image;
        view.viewType = VK_IMAGE_VIEW_TYPE_2D;
        view.format = format;
        view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkImageView v = VK_NULL_HANDLE;
        if (vkCreateImageView(ctx.device, &view, nullptr, &v) != VK_SUCCESS) {
            error = "vkCreateImageView failed for swapchain image";
            return false;
        }
        views.push_back(v);
        VkImageView attachments[2] = {v, depth.view};
        VkFramebufferCreateInfo fb{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        fb.renderPass = render_pass;
        fb.attachmentCount = 2;
        fb.pAttachments = attachments;
        fb.width = extent.width;
        fb.height = extent.height;
        fb.layers = 1;
        VkFramebuffer f = VK_NULL_HANDLE;
        if (vkCreateFramebuffer(ctx.device, &fb, nullptr, &f) != VK_SUCCESS) {
            error = "vkCreateFramebuffer failed for swapchain image";
            return false;
        }
        framebuffers.push_back(f);
        VkSemaphoreCreateInfo sem{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        VkSemaphore s = VK_NULL_HANDLE;
        if (vkCreateSemaphore(ctx.device, &sem, nullptr, &s) != VK_SUCCESS) {
            error = "vkCreateSemaphore failed for swapchain image";
            return false;
        }
        present_semaphores.push_back(s);
    }
    resize_pending = false;
    return true;
}

void Window::destroy_swapchain(bool keep_swapchain) {
    if (ctx.device == VK_NULL_HANDLE) return;
    vkDeviceWaitIdle(ctx.device);
    for (VkSemaphore s : present_semaphores) vkDestroySemaphore(ctx.device, s, nullptr);
    present_semaphores.clear();
    for (VkFramebuffer f : framebuffers) vkDestroyFramebuffer(ctx.device, f, nullptr);
    framebuffers.clear();
    for (VkImageView v : views) vkDestroyImageView(ctx.device, v, nullptr);
    views.clear();
    images.clear();
    depth.destroy();
    if (render_pass != VK_NULL_HANDLE) {
        vkDestroyRenderPass(ctx.device, render_pass, nullptr);
        render_pass = VK_NULL_HANDLE;
    }
    if (!keep_swapchain && swapchain != VK_NULL_HANDLE) {
        vkDestroySwapchainKHR(ctx.device, swapchain, nullptr);
        swapchain = VK_NULL_HANDLE;
    }
}

bool Window::recreate_swapchain() {
    p::Platform& desk = p::current();
    if (swapchain == VK_NULL_HANDLE &&
        (desk.get_window_flags(sdl_window) & p::kWindowMinimized) != 0) {
        return true;
    }
    ++recreations;
    const u64 start = desk.get_ticks_ns();
    bool ok;
    if (reuse_swapchain && swapchain != VK_NULL_HANDLE) {
        destroy_swapchain(true);
        old_swapchain = swapchain;
        swapchain = VK_NULL_HANDLE;
        ok = create_swapchain();
        vkDestroySwapchainKHR(ctx.device, old_swapchain, nullptr);
        old_swapchain = VK_NULL_HANDLE;
    } else {
        destroy_swapchain(false);
        ok = create_swapchain();
    }
    if (mode.countdown > 0) {
        const u64 end = desk.get_ticks_ns();
        const double rebuild = ms_between(start, end);
        const double pause = ms_between(mode.switch_start_ns, end);
        ++mode.rebuilds_after_switch;
        mode.rebuild_total_ms += rebuild;
        mode.rebuild_worst_ms = std::max(mode.rebuild_worst_ms, rebuild);
        mode.pause_total_ms += pause;
        mode.pause_worst_ms = std::max(mode.pause_worst_ms, pause);
        mode.countdown = 0;
        mode.watch_frames = kWatchFrames;
        mode.fast_frames = 0;
        mode.last_frame_ns = 0;
    }
    return ok;
}

bool Window::fullscreen() {
    return sdl_window != nullptr &&
           (p::current().get_window_flags(sdl_window) & p::kWindowFullscreen) != 0;
}

bool Window::set_fullscreen(bool on) {
    if (sdl_window == nullptr) return false;
    p::Platform& desk = p::current();
    const u64 start = desk.get_ticks_ns();
    bool ok = desk.set_window_fullscreen(sdl_window, on);
    if (ok && sync_window) ok = desk.sync_window(sdl_window);
    if (!ok) {
        std::fprintf(stderr, "display mode: %s\n", desk.get_error());
        return false;
    }
    is_fullscreen = on;
    ++mode.switches;
    const double took = ms_between(start, desk.get_ticks_ns());
    mode.sdl_total_ms += took;
    mode.sdl_worst_ms = std::max(mode.sdl_worst_ms, took);
    mode.switch_start_ns = start;
    mode.countdown = kSwitchCountdownFrames;
    return true;
}

void Window::print_statistics() {
    if (recreations > 0 || suboptimal_ignored > 0) {
        std::fprintf(stderr,
                     "swapchain: %llu recreaciones (adquirir fuera de fecha %llu, presentar fuera "
                     "de fecha %llu, suboptimo con cambio de tamano %llu), suboptimo sin cambio "
                     "ignorado %llu\n",
                     static_cast<unsigned long long>(recreations),
                     static_cast<unsigned long long>(acquire_out_of_date),
                     static_cast<unsigned long long>(present_out_of_date),
                     static_cast<unsigned long long>(suboptimal_resized),
                     static_cast<unsigned long long>(suboptimal_ignored));
    }
    if (mode.switches > 0) {
        const double rebuilds = static_cast<double>(mode.rebuilds_after_switch);
        const double pause_mean = rebuilds > 0 ? mode.pause_total_ms / rebuilds : 0.0;
        const double rebuild_mean = rebuilds > 0 ? mode.rebuild_total_ms / rebuilds : 0.0;
        std::fprintf(stderr,
                     "cambio de modo: %llu veces, pausa total peor %.1f ms (prom %.1f) en %llu con "
                     "swapchain nueva; SDL peor %.1f ms (prom %.1f); swapchain peor %.1f ms (prom "
                     "%.1f); despues de rehacer peor %.1f ms, %llu cuadros lentos; esperar a "
                     "Windows %s, reutilizar swapchain %s\n",
                     static_cast<unsigned long long>(mode.switches), mode.pause_worst_ms,
                     pause_mean, static_cast<unsigned long long>(mode.rebuilds_after_switch),
                     mode.sdl_worst_ms, mode.sdl_total_ms / static_cast<double>(mode.switches),
                     mode.rebuild_worst_ms, rebuild_mean, mode.worst_interval_ms,
                     static_cast<unsigned long long>(mode.slow_frames), sync_window ? "si" : "no",
                     reuse_swapchain ? "si" : "no");
    }
}

void Window::destroy() {
    print_statistics();
    recreations = suboptimal_ignored = 0;
    mode.switches = 0;
    p::Platform& desk = p::current();
    if (ctx.device != VK_NULL_HANDLE) {
        vkDeviceWaitIdle(ctx.device);
        destroy_swapchain(false);
        for (int i = 0; i < 2; ++i) {
            if (fences[i] != VK_NULL_HANDLE) vkDestroyFence(ctx.device, fences[i], nullptr);
            if (acquire_semaphores[i] != VK_NULL_HANDLE) {
                vkDestroySemaphore(ctx.device, acquire_semaphores[i], nullptr);
            }
            fences[i] = VK_NULL_HANDLE;
            acquire_semaphores[i] = VK_NULL_HANDLE;
        }
        present_semaphores.clear();
        if (command_pool != VK_NULL_HANDLE) vkDestroyCommandPool(ctx.device, command_pool, nullptr);
        command_pool = VK_NULL_HANDLE;
        command_buffers = {};
    }
    if (surface != VK_NULL_HANDLE && ctx.instance != VK_NULL_HANDLE) {
        vkDestroySurfaceKHR(ctx.instance, surface, nullptr);
    }
    surface = VK_NULL_HANDLE;
    capture.destroy();
    capture_fence = VK_NULL_HANDLE;
    capture_ready = false;
    resize_pending = false;
    ctx.destroy();
    for (p::PlatformGamepad* pad : gamepads) desk.close_gamepad(pad);
    gamepads.clear();
    device_names.clear();
    if (sdl_window != nullptr) {
        desk.destroy_window(sdl_window);
        sdl_window = nullptr;
        desk.quit_subsystem(p::kInitGamepad | p::kInitVideo);
    }
}

}  // namespace orvex::render::vk
