#pragma once

// Scoring of physical devices, kept apart from the Vulkan calls so it can be checked on its own.

#include <vulkan/vulkan.h>

#include <string>

namespace orvex::render::vk {

// What TAVUN_GPU asks for, lower-cased: a device type word or a name filter.
struct GpuRequest {
    std::string text;  // lower-cased value; empty when unset
    bool wants_discrete = false;
    bool wants_integrated = false;
    bool set() const { return !text.empty(); }
};

// Lower-cases `value` and sorts it into a type request or a name filter.
GpuRequest parse_gpu_request(const char* value);

// 4 for fragmentStoresAndAtomics, +1 integrated, +2 discrete, +100 when the request matches.
int score_device(const GpuRequest& request, bool fragment_stores, VkPhysicalDeviceType type,
                 const std::string& name);

}  // namespace orvex::render::vk
