#pragma once

// SPIR-V of the built-in shaders, compiled from shaders/*.glsl at build time.

#include <vulkan/vulkan.h>

#include "runtime/memory.h"

namespace orvex::render::vk {

struct ShaderCode {
    const u32* words;
    u64 bytes;
};

extern const ShaderCode kGeometryVert;
extern const ShaderCode kGeometryFrag;
extern const ShaderCode kPresentVert;
extern const ShaderCode kPresentFrag;
extern const ShaderCode kOverlayFrag;

// vkCreateShaderModule; null on failure.
VkShaderModule make_module(VkDevice device, const u32* code, u64 bytes);

}  // namespace orvex::render::vk
