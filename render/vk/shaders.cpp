#include "render/vk/shaders.h"

namespace orvex::render::vk {

namespace {
const u32 geometry_vert[] = {
#include "shaders/geometry_vert.inc"
};
const u32 geometry_frag[] = {
#include "shaders/geometry_frag.inc"
};
const u32 present_vert[] = {
#include "shaders/present_vert.inc"
};
const u32 present_frag[] = {
#include "shaders/present_frag.inc"
};
const u32 overlay_frag[] = {
#include "shaders/overlay_frag.inc"
};
}  // namespace

const ShaderCode kGeometryVert{geometry_vert, sizeof geometry_vert};
const ShaderCode kGeometryFrag{geometry_frag, sizeof geometry_frag};
const ShaderCode kPresentVert{present_vert, sizeof present_vert};
const ShaderCode kPresentFrag{present_frag, sizeof present_frag};
const ShaderCode kOverlayFrag{overlay_frag, sizeof overlay_frag};

VkShaderModule make_module(VkDevice device, const u32* code, u64 bytes) {
    if (!device || !code || bytes == 0) return VK_NULL_HANDLE;
    VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    info.codeSize = bytes;
    info.pCode = code;
    VkShaderModule module = VK_NULL_HANDLE;
    if (vkCreateShaderModule(device, &info, nullptr, &module) != VK_SUCCESS) return VK_NULL_HANDLE;
    return module;
}

}  // namespace orvex::render::vk
