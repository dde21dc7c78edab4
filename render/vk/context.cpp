#include "render/vk/context.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/vk/device_choice.h"

namespace orvex::render::vk {

std::atomic<u64> g_vulkan_errors{0};

namespace {

VKAPI_ATTR VkBool32 VKAPI_CALL debug_callback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                              VkDebugUtilsMessageTypeFlagsEXT,
                                              const VkDebugUtilsMessengerCallbackDataEXT* data,
                                              void*) {
    if (severity >= VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT)
        std::fprintf(stderr, "vulkan: %s\n", data && data->pMessage ? data->pMessage : "");
    if (severity >= VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) ++g_vulkan_errors;
    return VK_FALSE;
}

bool has_extension(const std::vector<VkExtensionProperties>& list, const char* name) {
    for (const auto& e : list)
        if (std::strcmp(e.extensionName, name) == 0) return true;
    return false;
}

}  // namespace

bool Context::create(const std::vector<const char*>& extensions, bool validation) {
    destroy();
    error.clear();

    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "orvex-recomp";
    app.apiVersion = VK_API_VERSION_1_1;

    u32 count = 0;
    vkEnumerateInstanceExtensionProperties(nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> offered(count);
    if (count) vkEnumerateInstanceExtensionProperties(nullptr, &count, offered.data());
    offered.resize(count);

    std::vector<const char*> enabled = extensions;
    surface = false;
    for (const char* e : extensions)
        if (std::strcmp(e, VK_KHR_SURFACE_EXTENSION_NAME) == 0) surface = true;
    std::vector<const char*> layers;
    VkInstanceCreateFlags flags = 0;
    bool want_messenger = false;
    if (!offered.empty()) {
        if (has_extension(offered, "VK_KHR_portability_enumeration")) {
            enabled.push_back("VK_KHR_portability_enumeration");
            flags |= 1;  // VK_INSTANCE_CREATE_ENUMERATE_PORTABILITY_BIT_KHR
        }
        if (validation && has_extension(offered, VK_EXT_DEBUG_UTILS_EXTENSION_NAME)) {
            enabled.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
            u32 layer_count = 0;
            vkEnumerateInstanceLayerProperties(&layer_count, nullptr);
            std::vector<VkLayerProperties> offered_layers(layer_count);
            if (layer_count) vkEnumerateInstanceLayerProperties(&layer_count, offered_layers.data());
            for (u32 i = 0; i < layer_count; ++i)
                if (std::strcmp(offered_layers[i].layerName, "VK_LAYER_KHRONOS_validation") == 0)
                    layers.push_back("VK_LAYER_KHRONOS_validation");
            want_messenger = true;
        }
    }

    VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    info.flags = flags;
    info.pApplicationInfo = &app;
    info.enabledExtensionCount = u32(enabled.size());
    info.ppEnabledExtensionNames = enabled.data();
    info.enabledLayerCount = u32(layers.size());
    info.ppEnabledLayerNames = layers.data();
    if (vkCreateInstance(&info, nullptr, &instance) != VK_SUCCESS) {
        instance = VK_NULL_HANDLE;
        error = "vkCreateInstance failed (no Vulkan driver?)";
        return false;
    }

    if (want_messenger) {
        auto create_messenger = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create_messenger) {
            VkDebugUtilsMessengerCreateInfoEXT m{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
            m.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT |
                                VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
            m.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                            VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
            m.pfnUserCallback = debug_callback;
            if (create_messenger(instance, &m, nullptr, &messenger) != VK_SUCCESS)
                messenger = VK_NULL_HANDLE;
        }
    }

    if (!pick_device()) {
        std::string reason = error;
        destroy();
        error = reason;
        return false;
    }
    return true;
}

bool Context::pick_device() {
    u32 count = 0;
    vkEnumeratePhysicalDevices(instance, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    if (count) vkEnumeratePhysicalDevices(instance, &count, devices.data());
    devices.resize(count);
    if (devices.empty()) {
        error = "no Vulkan device";
        return false;
    }

    GpuRequest request = parse_gpu_request(std::getenv("TAVUN_GPU"));
    int best = -1;
    for (VkPhysicalDevice d : devices) {
        VkPhysicalDeviceProperties props;
        VkPhysicalDeviceFeatures features;
        vkGetPhysicalDeviceProperties(d, &props);
        vkGetPhysicalDeviceFeatures(d, &features);
        int score = score_device(request, features.fragmentStoresAndAtomics, props.deviceType,
                                 props.deviceName);
        std::fprintf(stderr, "vulkan: dispositivo %s (tipo %d, Vulkan %u.%u)\n", props.deviceName,
                     int(props.deviceType), props.apiVersion >> 22, (props.apiVersion >> 12) & 0x3ff);
        if (score > best) {
            best = score;
            physical = d;
        }
    }
    if (request.set() && best <= 99)
        std::fprintf(stderr,
                     "vulkan: TAVUN_GPU=%s no coincide con ningun dispositivo; se usa el de siempre\n",
                     request.text.c_str());

    VkPhysicalDeviceProperties props;
    VkPhysicalDeviceFeatures features;
    vkGetPhysicalDeviceProperties(physical, &props);
    vkGetPhysicalDeviceFeatures(physical, &features);
    device_name = props.deviceName;
    max_image_2d = props.limits.maxImageDimension2D;
    fragment_stores = features.fragmentStoresAndAtomics;
    independent_blend = features.independentBlend;
    sampler_anisotropy = features.samplerAnisotropy;

    u32 ext_count = 0;
    vkEnumerateDeviceExtensionProperties(physical, nullptr, &ext_count, nullptr);
    std::vector<VkExtensionProperties> device_ext(ext_count);
    if (ext_count) vkEnumerateDeviceExtensionProperties(physical, nullptr, &ext_count, device_ext.data());
    device_ext.resize(ext_count);
    shader_interlock = has_extension(device_ext, "VK_EXT_fragment_shader_interlock");

    // The swapchain needs the instance's surface extension; without a window (no surface
    // extension asked for) the device is created without it.
    std::vector<const char*> enabled;
    if (surface && has_extension(device_ext, VK_KHR_SWAPCHAIN_EXTENSION_NAME))
        enabled.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    if (has_extension(device_ext, "VK_KHR_portability_subset"))
        enabled.push_back("VK_KHR_portability_subset");

    u32 family_count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(physical, &family_count, nullptr);
    std::vector<VkQueueFamilyProperties> families(family_count);
    if (family_count) vkGetPhysicalDeviceQueueFamilyProperties(physical, &family_count, families.data());
    bool found = false;
    for (u32 i = 0; i < family_count && !found; ++i)
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
            queue_family = i;
            found = true;
        }
    if (!found) {
        error = "no graphics queue";
        return false;
    }

    float priority = 1.0f;
    VkDeviceQueueCreateInfo queue_info{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queue_info.queueFamilyIndex = queue_family;
    queue_info.queueCount = 1;
    queue_info.pQueuePriorities = &priority;
    VkPhysicalDeviceFeatures wanted{};
    wanted.fragmentStoresAndAtomics = fragment_stores;
    wanted.independentBlend = independent_blend;
    wanted.samplerAnisotropy = sampler_anisotropy;
    VkDeviceCreateInfo info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue_info;
    info.enabledExtensionCount = u32(enabled.size());
    info.ppEnabledExtensionNames = enabled.data();
    info.pEnabledFeatures = &wanted;
    if (vkCreateDevice(physical, &info, nullptr, &device) != VK_SUCCESS) {
        device = VK_NULL_HANDLE;
        error = "vkCreateDevice failed";
        return false;
    }
    vkGetDeviceQueue(device, queue_family, 0, &queue);
    return true;
}

void Context::destroy() {
    if (device) {
        vkDeviceWaitIdle(device);
        vkDestroyDevice(device, nullptr);
        device = VK_NULL_HANDLE;
    }
    if (messenger && instance) {
        auto destroy_messenger = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy_messenger) destroy_messenger(instance, messenger, nullptr);
    }
    messenger = VK_NULL_HANDLE;
    if (instance) {
        vkDestroyInstance(instance, nullptr);
        instance = VK_NULL_HANDLE;
    }
    physical = VK_NULL_HANDLE;
    queue = VK_NULL_HANDLE;
}

u32 find_memory_type(VkPhysicalDevice physical, u32 type_mask, VkMemoryPropertyFlags required) {
    VkPhysicalDeviceMemoryProperties props;
    vkGetPhysicalDeviceMemoryProperties(physical, &props);
    for (u32 i = 0; i < props.memoryTypeCount; ++i)
        if ((type_mask & (1u << i)) && (props.memoryTypes[i].propertyFlags & required) == required)
            return i;
    return 0xFFFFFFFFu;
}

VkFormat pick_depth_format(VkPhysicalDevice physical) {
    for (VkFormat f : {VK_FORMAT_D32_SFLOAT, VK_FORMAT_D32_SFLOAT_S8_UINT, VK_FORMAT_D24_UNORM_S8_UINT,
                       VK_FORMAT_D16_UNORM}) {
        VkFormatProperties props;
        vkGetPhysicalDeviceFormatProperties(physical, f, &props);
        if (props.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) return f;
    }
    return VK_FORMAT_UNDEFINED;
}

bool HostBuffer::ensure(const Context& context, u64 size, VkBufferUsageFlags usage) {
    if (size == 0) return true;
    if (buffer && mapped && capacity >= size) return true;
    destroy();
    device = context.device;

    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(device, &info, nullptr, &buffer) != VK_SUCCESS) {
        buffer = VK_NULL_HANDLE;
        return false;
    }
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(device, buffer, &req);
    const VkMemoryPropertyFlags coherent_flags =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    u32 coherent = find_memory_type(context.physical, req.memoryTypeBits, coherent_flags);
    u32 type = coherent;
    if (usage & VK_BUFFER_USAGE_TRANSFER_DST_BIT) {
        // The GPU writes and the host reads back: cached memory makes the reads fast.
        u32 cached = find_memory_type(context.physical, req.memoryTypeBits,
                                      coherent_flags | VK_MEMORY_PROPERTY_HOST_CACHED_BIT);
        if (cached != 0xFFFFFFFFu) type = cached;
        if (std::getenv("ORVEX_PRESENT_PROFILE")) {
            VkPhysicalDeviceMemoryProperties mp;
            vkGetPhysicalDeviceMemoryProperties(context.physical, &mp);
            auto flags_of = [&](u32 t) { return t < mp.memoryTypeCount ? mp.memoryTypes[t].propertyFlags : 0u; };
            std::printf("readback memory: original type %u flags 0x%x, selected type %u flags 0x%x, bytes %llu\n",
                        coherent, flags_of(coherent), type, flags_of(type),
                        (unsigned long long)req.size);
        }
    }
    if (type == 0xFFFFFFFFu) {
        destroy();
        return false;
    }
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = req.size;
    alloc.memoryTypeIndex = type;
    if (vkAllocateMemory(device, &alloc, nullptr, &memory) != VK_SUCCESS) {
        memory = VK_NULL_HANDLE;
        destroy();
        return false;
    }
    if (vkBindBufferMemory(device, buffer, memory, 0) != VK_SUCCESS ||
        vkMapMemory(device, memory, 0, VK_WHOLE_SIZE, 0, &mapped) != VK_SUCCESS) {
        mapped = nullptr;
        destroy();
        return false;
    }
    capacity = size;
    return true;
}

void HostBuffer::write(const void* source, u64 size, u64 offset) {
    if (!mapped || size == 0) return;
    std::memcpy(static_cast<u8*>(mapped) + offset, source, size);
}

void HostBuffer::destroy() {
    if (!device) return;
    if (mapped) vkUnmapMemory(device, memory);
    if (buffer) vkDestroyBuffer(device, buffer, nullptr);
    if (memory) vkFreeMemory(device, memory, nullptr);
    mapped = nullptr;
    buffer = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
    capacity = 0;
}

void HostBuffer::take(HostBuffer& other) {
    device = other.device;
    buffer = other.buffer;
    memory = other.memory;
    mapped = other.mapped;
    capacity = other.capacity;
    other.device = VK_NULL_HANDLE;
    other.buffer = VK_NULL_HANDLE;
    other.memory = VK_NULL_HANDLE;
    other.mapped = nullptr;
    other.capacity = 0;
}

bool AttachmentImage::create(const Context& context, VkFormat format, VkExtent2D extent,
                             VkImageUsageFlags usage, VkImageAspectFlags aspect) {
    destroy();
    device = context.device;
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {extent.width, extent.height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(device, &info, nullptr, &image) != VK_SUCCESS) {
        image = VK_NULL_HANDLE;
        return false;
    }
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(device, image, &req);
    u32 type = find_memory_type(context.physical, req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = req.size;
    alloc.memoryTypeIndex = type;
    if (type == 0xFFFFFFFFu || vkAllocateMemory(device, &alloc, nullptr, &memory) != VK_SUCCESS) {
        memory = VK_NULL_HANDLE;
        destroy();
        return false;
    }
    if (vkBindImageMemory(device, image, memory, 0) != VK_SUCCESS) {
        destroy();
        return false;
    }
    VkImageViewCreateInfo view_info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view_info.image = image;
    view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view_info.format = format;
    view_info.subresourceRange = {aspect, 0, 1, 0, 1};
    if (vkCreateImageView(device, &view_info, nullptr, &view) != VK_SUCCESS) {
        view = VK_NULL_HANDLE;
        destroy();
        return false;
    }
    return true;
}

void AttachmentImage::destroy() {
    if (!device) return;
    if (view) vkDestroyImageView(device, view, nullptr);
    if (image) vkDestroyImage(device, image, nullptr);
    if (memory) vkFreeMemory(device, memory, nullptr);
    view = VK_NULL_HANDLE;
    image = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
}

}  // namespace orvex::render::vk
