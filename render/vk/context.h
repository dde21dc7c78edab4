#pragma once

// The base of the Vulkan back end: one instance, the chosen physical device and a logical device
// with one graphics queue, plus two small resource holders every other Vulkan user builds on.
// Main thread only.

#include <vulkan/vulkan.h>

#include <atomic>
#include <string>
#include <vector>

#include "runtime/memory.h"

namespace orvex::render::vk {

// Messages of error severity the validation layer reported in this process (tests fail on any).
extern std::atomic<u64> g_vulkan_errors;

class Context {
public:
    VkInstance instance = VK_NULL_HANDLE;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    u32 queue_family = 0;
    bool fragment_stores = false;
    bool shader_interlock = false;  // recorded only; the extension is not enabled
    bool independent_blend = false;
    bool sampler_anisotropy = false;
    u32 max_image_2d = 0;
    std::string device_name;
    std::string error;
    // The instance has "VK_KHR_surface" (a window asked for it), so the swapchain can be enabled.
    bool surface = false;

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { destroy(); }

    // `extensions` are the instance extensions the window system needs; `validation` turns on the
    // validation layer and the debug messenger when the instance offers them.
    bool create(const std::vector<const char*>& extensions, bool validation);
    bool pick_device();
    void destroy();
};

// First memory type index in `type_mask` with all of `required`; 0xFFFFFFFF when none.
u32 find_memory_type(VkPhysicalDevice physical, u32 type_mask, VkMemoryPropertyFlags required);
// The first of D32, D32S8, D24S8, D16 usable as an optimal-tiling depth attachment.
VkFormat pick_depth_format(VkPhysicalDevice physical);

// A host-visible buffer that stays mapped and only grows.
class HostBuffer {
public:
    VkDevice device = VK_NULL_HANDLE;
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    void* mapped = nullptr;
    u64 capacity = 0;

    HostBuffer() = default;
    HostBuffer(const HostBuffer&) = delete;
    HostBuffer& operator=(const HostBuffer&) = delete;
    HostBuffer(HostBuffer&& other) noexcept { take(other); }
    HostBuffer& operator=(HostBuffer&& other) noexcept {
        if (this != &other) {
            destroy();
            take(other);
        }
        return *this;
    }
    ~HostBuffer() { destroy(); }

    // Growing releases the old buffer at once: the caller makes sure no submitted work uses it.
    bool ensure(const Context& context, u64 size, VkBufferUsageFlags usage);
    // No bounds check: the caller keeps offset + size within capacity.
    void write(const void* source, u64 size, u64 offset);
    void destroy();

private:
    void take(HostBuffer& other);
};

// A device-local 2D image with its memory and one view.
class AttachmentImage {
public:
    VkDevice device = VK_NULL_HANDLE;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;

    AttachmentImage() = default;
    AttachmentImage(const AttachmentImage&) = delete;
    AttachmentImage& operator=(const AttachmentImage&) = delete;
    ~AttachmentImage() { destroy(); }

    bool create(const Context& context, VkFormat format, VkExtent2D extent, VkImageUsageFlags usage,
                VkImageAspectFlags aspect);
    void destroy();
};

}  // namespace orvex::render::vk
