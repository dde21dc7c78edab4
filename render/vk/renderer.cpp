#include "render/vk/renderer.h"
#include "render/vk/barrier.h"

#include <algorithm>
#include <chrono>

#include "render/vk/pipeline_store.h"
#include "render/vk/shaders.h"

namespace orvex::render::vk {

namespace {

using Clock = std::chrono::steady_clock;

// PowerVR blend instruction to Vulkan factor: the "other colour" codes read the destination as
// source factor and the source as destination factor.
VkBlendFactor blend_factor(u32 code, bool source) {
    switch (code & 7) {
    case 0: return VK_BLEND_FACTOR_ZERO;
    case 1: return VK_BLEND_FACTOR_ONE;
    case 2: return source ? VK_BLEND_FACTOR_DST_COLOR : VK_BLEND_FACTOR_SRC_COLOR;
    case 3: return source ? VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR : VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR;
    case 4: return VK_BLEND_FACTOR_SRC_ALPHA;
    case 5: return VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    case 6: return VK_BLEND_FACTOR_DST_ALPHA;
    default: return VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA;
    }
}

// Records `work` into a one-time command buffer, submits it and waits for it.
template <class Work>
bool submit_once(Context& context, Work work) {
    VkDevice device = context.device;
    VkCommandPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool_info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pool_info.queueFamilyIndex = context.queue_family;
    VkCommandPool pool = VK_NULL_HANDLE;
    if (vkCreateCommandPool(device, &pool_info, nullptr, &pool) != VK_SUCCESS) return false;
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    bool ok = vkAllocateCommandBuffers(device, &alloc, &cmd) == VK_SUCCESS;
    if (ok) {
        VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        ok = vkBeginCommandBuffer(cmd, &begin) == VK_SUCCESS;
        if (ok) {
            work(cmd);
            ok = vkEndCommandBuffer(cmd) == VK_SUCCESS;
        }
        if (ok) {
            VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
            submit.commandBufferCount = 1;
            submit.pCommandBuffers = &cmd;
            ok = vkQueueSubmit(context.queue, 1, &submit, VK_NULL_HANDLE) == VK_SUCCESS &&
                 vkQueueWaitIdle(context.queue) == VK_SUCCESS;
        }
    }
    vkDestroyCommandPool(device, pool, nullptr);
    return ok;
}

VkImageAspectFlags depth_barrier_aspects(VkFormat format) {
    if (format == VK_FORMAT_D32_SFLOAT_S8_UINT || format == VK_FORMAT_D24_UNORM_S8_UINT)
        return VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;
    return VK_IMAGE_ASPECT_DEPTH_BIT;
}

}  // namespace

bool Renderer::create(Context& ctx, VkRenderPass main_pass) {
    context = &ctx;
    render_pass = main_pass;
    VkDevice device = ctx.device;

    // Saved bytes reach the driver only when their header is this device's.
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(ctx.physical, &props);
    cache_blob_accepted = !cache_blob.empty() && pipeline_cache_blob_matches(props, cache_blob);
    VkPipelineCacheCreateInfo cache_info{VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
    if (cache_blob_accepted) {
        cache_info.initialDataSize = cache_blob.size();
        cache_info.pInitialData = cache_blob.data();
    }
    if (vkCreatePipelineCache(device, &cache_info, nullptr, &pipeline_cache) != VK_SUCCESS) {
        cache_blob_accepted = false;
        cache_info.initialDataSize = 0;
        cache_info.pInitialData = nullptr;
        if (vkCreatePipelineCache(device, &cache_info, nullptr, &pipeline_cache) != VK_SUCCESS)
            pipeline_cache = VK_NULL_HANDLE;
    }
    std::vector<u8>().swap(cache_blob);

    vert_module = make_module(device, kGeometryVert.words, kGeometryVert.bytes);
    frag_module = make_module(device, kGeometryFrag.words, kGeometryFrag.bytes);
    if (!vert_module || !frag_module) {
        error = "failed to create the geometry shader modules";
        return false;
    }

    VkDescriptorSetLayoutBinding bindings[2]{};
    for (u32 i = 0; i < 2; ++i) {
        bindings[i].binding = i;
        bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        bindings[i].descriptorCount = 1;
        bindings[i].stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
    }
    VkDescriptorSetLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    layout_info.bindingCount = 1;
    layout_info.pBindings = bindings;
    if (vkCreateDescriptorSetLayout(device, &layout_info, nullptr, &texture_set_layout) != VK_SUCCESS) {
        texture_set_layout = VK_NULL_HANDLE;
        error = "vkCreateDescriptorSetLayout failed";
        return false;
    }
    if (!textures.create(ctx, texture_set_layout)) {
        error = textures.error;
        return false;
    }
    layout_info.bindingCount = 2;
    if (vkCreateDescriptorSetLayout(device, &layout_info, nullptr, &depth_set_layout) != VK_SUCCESS) {
        depth_set_layout = VK_NULL_HANDLE;
        error = "vkCreateDescriptorSetLayout(depth) failed";
        return false;
    }

    const VkFormat depth_format = pick_depth_format(ctx.physical);
    if (depth_format == VK_FORMAT_UNDEFINED ||
        !placeholder_depth.create(ctx, depth_format, {1, 1}, VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_DEPTH_BIT)) {
        error = "could not create the dummy depth image";
        return false;
    }
    // The placeholder is bound in every draw, so it must be in shader-read layout before the first.
    VkImage placeholder = placeholder_depth.image;
    bool moved = submit_once(ctx, [&](VkCommandBuffer cmd) {
        image_barrier(cmd, placeholder, depth_barrier_aspects(depth_format), VK_IMAGE_LAYOUT_UNDEFINED,
                      VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 0, VK_ACCESS_SHADER_READ_BIT,
                      VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    });
    if (!moved) {
        error = "could not create the dummy depth image";
        return false;
    }

    VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    sampler.magFilter = sampler.minFilter = VK_FILTER_NEAREST;
    sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    sampler.addressModeU = sampler.addressModeV = sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    if (vkCreateSampler(device, &sampler, nullptr, &depth_sampler) != VK_SUCCESS) {
        depth_sampler = VK_NULL_HANDLE;
        error = "vkCreateSampler(depth) failed";
        return false;
    }
    VkDescriptorPoolSize pool_size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2 * kDepthSets};
    VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool_info.maxSets = kDepthSets;
    pool_info.poolSizeCount = 1;
    pool_info.pPoolSizes = &pool_size;
    if (vkCreateDescriptorPool(device, &pool_info, nullptr, &depth_pool) != VK_SUCCESS) {
        depth_pool = VK_NULL_HANDLE;
        error = "vkCreateDescriptorPool(depth) failed";
        return false;
    }
    std::vector<VkDescriptorSetLayout> layouts(kDepthSets, depth_set_layout);
    std::vector<VkDescriptorSet> sets(kDepthSets);
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = depth_pool;
    alloc.descriptorSetCount = kDepthSets;
    alloc.pSetLayouts = layouts.data();
    if (vkAllocateDescriptorSets(device, &alloc, sets.data()) != VK_SUCCESS) {
        error = "vkAllocateDescriptorSets(depth) failed";
        return false;
    }
    depth_sets.clear();
    for (VkDescriptorSet set : sets) depth_sets.push_back({VK_NULL_HANDLE, VK_NULL_HANDLE, set});
    depth_used = 0;
    depth_set = sets[0];
    set_peel_depth_views(VK_NULL_HANDLE, VK_NULL_HANDLE);

    VkDescriptorSetLayout set_layouts[2] = {texture_set_layout, depth_set_layout};
    VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                              sizeof(PushConstants)};
    VkPipelineLayoutCreateInfo pl{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pl.setLayoutCount = 2;
    pl.pSetLayouts = set_layouts;
    pl.pushConstantRangeCount = 1;
    pl.pPushConstantRanges = &range;
    if (vkCreatePipelineLayout(device, &pl, nullptr, &pipeline_layout) != VK_SUCCESS) {
        pipeline_layout = VK_NULL_HANDLE;
        error = "vkCreatePipelineLayout failed";
        return false;
    }
    return true;
}

void Renderer::destroy() {
    if (!context || !context->device) {
        context = nullptr;
        return;
    }
    VkDevice device = context->device;
    vkDeviceWaitIdle(device);
    for (auto& [key, p] : pipelines) vkDestroyPipeline(device, p, nullptr);
    pipelines.clear();
    if (pipeline_cache) vkDestroyPipelineCache(device, pipeline_cache, nullptr);
    pipeline_cache = VK_NULL_HANDLE;
    textures.destroy();
    if (texture_set_layout) vkDestroyDescriptorSetLayout(device, texture_set_layout, nullptr);
    texture_set_layout = VK_NULL_HANDLE;
    if (depth_pool) vkDestroyDescriptorPool(device, depth_pool, nullptr);
    depth_pool = VK_NULL_HANDLE;
    depth_set = VK_NULL_HANDLE;
    depth_sets.clear();
    depth_used = 0;
    if (depth_set_layout) vkDestroyDescriptorSetLayout(device, depth_set_layout, nullptr);
    depth_set_layout = VK_NULL_HANDLE;
    if (depth_sampler) vkDestroySampler(device, depth_sampler, nullptr);
    depth_sampler = VK_NULL_HANDLE;
    placeholder_depth.destroy();
    vertex_buffer.destroy();
    retired_buffers.clear();
    if (pipeline_layout) vkDestroyPipelineLayout(device, pipeline_layout, nullptr);
    pipeline_layout = VK_NULL_HANDLE;
    if (vert_module) vkDestroyShaderModule(device, vert_module, nullptr);
    if (frag_module) vkDestroyShaderModule(device, frag_module, nullptr);
    vert_module = frag_module = VK_NULL_HANDLE;
    frame_sets.clear();
    fallback_set = VK_NULL_HANDLE;
    context = nullptr;
}

VkPipeline Renderer::pipeline_for(const PipelineKey& key) {
    const u16 k = key.masked();
    auto it = pipelines.find(k);
    if (it != pipelines.end()) return it->second;
    if (!context || !context->device || !pipeline_layout) return VK_NULL_HANDLE;
    return create_pipeline(k);
}

VkPipeline Renderer::create_pipeline(u16 k) {
    VkPipelineShaderStageCreateInfo stages[2]{};
    stages[0].sType = stages[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vert_module;
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = frag_module;
    stages[1].pName = "main";

    VkVertexInputBindingDescription binding{0, 52, VK_VERTEX_INPUT_RATE_VERTEX};
    VkVertexInputAttributeDescription attributes[4] = {
        {0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
        {1, 0, VK_FORMAT_R32G32_SFLOAT, 12},
        {2, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 20},
        {3, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 36},
    };
    VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    input.vertexBindingDescriptionCount = 1;
    input.pVertexBindingDescriptions = &binding;
    input.vertexAttributeDescriptionCount = 4;
    input.pVertexAttributeDescriptions = attributes;
    VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;

    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    const u32 cull = (k >> 4) & 3;
    raster.cullMode = cull == 2 ? VK_CULL_MODE_FRONT_BIT : cull == 3 ? VK_CULL_MODE_BACK_BIT : VK_CULL_MODE_NONE;
    raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;

    const bool peeling = k >> 13 & 1, depth_only = k >> 14 & 1;
    VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    depth.depthTestEnable = VK_TRUE;
    depth.depthWriteEnable = (k >> 3 & 1) ? VK_TRUE : VK_FALSE;
    depth.depthCompareOp = VkCompareOp(k & 7);
    if (peeling) depth.depthCompareOp = depth_only ? VK_COMPARE_OP_LESS : VK_COMPARE_OP_LESS_OR_EQUAL;

    VkPipelineColorBlendAttachmentState blend{};
    blend.colorWriteMask = depth_only ? 0
                                      : VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT |
                                            VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    if (k >> 12 & 1) {
        blend.blendEnable = VK_TRUE;
        blend.srcColorBlendFactor = blend.srcAlphaBlendFactor = blend_factor(k >> 6, true);
        blend.dstColorBlendFactor = blend.dstAlphaBlendFactor = blend_factor(k >> 9, false);
        blend.colorBlendOp = blend.alphaBlendOp = VK_BLEND_OP_ADD;
    }
    VkPipelineColorBlendStateCreateInfo color{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    color.attachmentCount = 1;
    color.pAttachments = &blend;
    VkDynamicState dynamic_states[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamic_states;

    VkRenderPass pass = render_pass;
    if (peeling) {
        VkRenderPass chosen = depth_only && peel_depth_pass ? peel_depth_pass : peel_color_pass;
        if (chosen) pass = chosen;
    }

    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    info.stageCount = 2;
    info.pStages = stages;
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth;
    info.pColorBlendState = &color;
    info.pDynamicState = &dynamic;
    info.layout = pipeline_layout;
    info.renderPass = pass;
    info.subpass = 0;

    auto start = Clock::now();
    VkPipeline pipeline = VK_NULL_HANDLE;
    if (vkCreateGraphicsPipelines(context->device, pipeline_cache, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
        error = "vkCreateGraphicsPipelines failed";
        return VK_NULL_HANDLE;
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pipeline_ms += ms;
    worst_pipeline_ms = std::max(worst_pipeline_ms, ms);
    if (!warming) ++pipelines_while_playing;
    if (std::find(created_keys.begin(), created_keys.end(), k) == created_keys.end()) created_keys.push_back(k);
    pipelines[k] = pipeline;
    pipeline_count = u32(pipelines.size());
    return pipeline;
}

void Renderer::warm(const std::vector<u16>& keys) {
    for (u16 k : keys)
        if (std::find(warm_keys.begin(), warm_keys.end(), k) == warm_keys.end()) warm_keys.push_back(k);
    if (context && render_pass) warm_now();
}

void Renderer::warm_now() {
    warming = true;
    for (u16 k : warm_keys) pipeline_for(PipelineKey{k});
    warming = false;
}

void Renderer::set_peel_render_passes(VkRenderPass depth_only, VkRenderPass color) {
    if (depth_only == peel_depth_pass && color == peel_color_pass) return;
    peel_depth_pass = depth_only;
    peel_color_pass = color;
    if (context && context->device) {
        // Pipelines may be referenced by recorded, unfinished work.
        vkDeviceWaitIdle(context->device);
        for (auto& [key, p] : pipelines) vkDestroyPipeline(context->device, p, nullptr);
    }
    pipelines.clear();
    pipeline_count = 0;
    if (context && render_pass) warm_now();
}

void Renderer::set_peel_depth_views(VkImageView opaque_depth, VkImageView previous_depth) {
    if (!depth_set || !context) return;
    const VkImageView opaque = opaque_depth ? opaque_depth : placeholder_depth.view;
    const VkImageView previous = previous_depth ? previous_depth : placeholder_depth.view;
    for (u32 i = 0; i < depth_used; ++i)
        if (depth_sets[i].opaque == opaque && depth_sets[i].previous == previous) {
            depth_set = depth_sets[i].set;
            return;
        }
    if (depth_used == depth_sets.size()) {
        // More pairs in one frame than sets (the offscreen target uses at most four): start over
        // once no submitted work can use them.
        vkDeviceWaitIdle(context->device);
        depth_used = 0;
    }
    DepthSet& d = depth_sets[depth_used++];
    d.opaque = opaque;
    d.previous = previous;
    VkDescriptorImageInfo images[2] = {
        {depth_sampler, opaque, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
        {depth_sampler, previous, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
    };
    VkWriteDescriptorSet w[2]{};
    for (u32 i = 0; i < 2; ++i) {
        w[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        w[i].dstSet = d.set;
        w[i].dstBinding = i;
        w[i].descriptorCount = 1;
        w[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        w[i].pImageInfo = &images[i];
    }
    vkUpdateDescriptorSets(context->device, 2, w, 0, nullptr);
    depth_set = d.set;
}

std::vector<u8> Renderer::pipeline_cache_data() const {
    std::vector<u8> data;
    if (!context || !context->device || !pipeline_cache) return data;
    size_t size = 0;
    if (vkGetPipelineCacheData(context->device, pipeline_cache, &size, nullptr) != VK_SUCCESS || size == 0)
        return data;
    data.resize(size);
    VkResult r = vkGetPipelineCacheData(context->device, pipeline_cache, &size, data.data());
    if (r != VK_SUCCESS && r != VK_INCOMPLETE) return {};
    data.resize(size);
    return data;
}

}  // namespace orvex::render::vk
