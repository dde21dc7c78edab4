#include "render/vk/device_choice.h"

namespace orvex::render::vk {

namespace {
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}
}  // namespace

GpuRequest parse_gpu_request(const char* value) {
    GpuRequest r;
    if (!value || !*value) return r;
    r.text = lower(value);
    r.wants_discrete = r.text == "dedicada" || r.text == "discrete";
    r.wants_integrated = r.text == "integrada" || r.text == "integrated";
    return r;
}

int score_device(const GpuRequest& request, bool fragment_stores, VkPhysicalDeviceType type,
                 const std::string& name) {
    int score = fragment_stores ? 4 : 0;
    if (type == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU) score += 1;
    if (type == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU) score += 2;
    if (request.set()) {
        bool match;
        if (request.wants_discrete)
            match = type == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
        else if (request.wants_integrated)
            match = type == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
        else
            match = lower(name).find(request.text) != std::string::npos;
        if (match) score += 100;
    }
    return score;
}

}  // namespace orvex::render::vk
