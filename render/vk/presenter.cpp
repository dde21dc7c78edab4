#include "render/vk/presenter.h"
#include "render/vk/barrier.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/vk/shaders.h"

namespace orvex::render::vk {

bool Presenter::create(Context& ctx, VkRenderPass pass) {
    context = &ctx;
    render_pass = pass;
    VkDevice device = ctx.device;
    auto fail = [&](const char* why) {
        error = why;
        return false;
    };

    VkDescriptorSetLayoutBinding binding{0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1,
                                         VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    VkDescriptorSetLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    layout_info.bindingCount = 1;
    layout_info.pBindings = &binding;
    if (vkCreateDescriptorSetLayout(device, &layout_info, nullptr, &set_layout) != VK_SUCCESS) {
        set_layout = VK_NULL_HANDLE;
        return fail("vkCreateDescriptorSetLayout failed for the presenter");
    }
    VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
    VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool_info.maxSets = 1;
    pool_info.poolSizeCount = 1;
    pool_info.pPoolSizes = &size;
    if (vkCreateDescriptorPool(device, &pool_info, nullptr, &pool) != VK_SUCCESS) {
        pool = VK_NULL_HANDLE;
        return fail("vkCreateDescriptorPool failed for the presenter");
    }
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &set_layout;
    if (vkAllocateDescriptorSets(device, &alloc, &set) != VK_SUCCESS) {
        set = VK_NULL_HANDLE;
        return fail("vkAllocateDescriptorSets failed for the presenter");
    }
    if (!make_sampler()) return fail("vkCreateSampler failed for the presenter");
    VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof(PushConstants)};
    VkPipelineLayoutCreateInfo pl{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pl.setLayoutCount = 1;
    pl.pSetLayouts = &set_layout;
    pl.pushConstantRangeCount = 1;
    pl.pPushConstantRanges = &range;
    if (vkCreatePipelineLayout(device, &pl, nullptr, &pipeline_layout) != VK_SUCCESS) {
        pipeline_layout = VK_NULL_HANDLE;
        return fail("vkCreatePipelineLayout failed for the presenter");
    }

    vertex_module = make_module(device, kPresentVert.words, kPresentVert.bytes);
    const ShaderCode& frag = overlay ? kOverlayFrag : kPresentFrag;
    fragment_module = make_module(device, frag.words, frag.bytes);
    if (!vertex_module || !fragment_module) return fail("the presentation shaders would not load");

    VkPipelineShaderStageCreateInfo stages[2]{};
    stages[0].sType = stages[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vertex_module;
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = fragment_module;
    stages[1].pName = "main";
    VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    VkPipelineColorBlendAttachmentState blend{};
    blend.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                           VK_COLOR_COMPONENT_A_BIT;
    if (layer || overlay) {
        blend.blendEnable = VK_TRUE;
        blend.srcColorBlendFactor = blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstColorBlendFactor = blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.colorBlendOp = blend.alphaBlendOp = VK_BLEND_OP_ADD;
    }
    VkPipelineColorBlendStateCreateInfo color{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    color.attachmentCount = 1;
    color.pAttachments = &blend;
    VkDynamicState dynamic_states[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamic_states;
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
    info.renderPass = render_pass;
    if (vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
        pipeline = VK_NULL_HANDLE;
        return fail("vkCreateGraphicsPipelines failed for the presenter");
    }
    return true;
}

bool Presenter::make_sampler() {
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = info.minFilter = smooth ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = info.addressModeV = info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.maxLod = 1000.0f;
    if (vkCreateSampler(context->device, &info, nullptr, &sampler) != VK_SUCCESS) {
        sampler = VK_NULL_HANDLE;
        return false;
    }
    return true;
}

void Presenter::write_set() {
    VkDescriptorImageInfo image_info{sampler, view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    w.dstSet = set;
    w.dstBinding = 0;
    w.descriptorCount = 1;
    w.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    w.pImageInfo = &image_info;
    vkUpdateDescriptorSets(context->device, 1, &w, 0, nullptr);
}

void Presenter::wait_idle() {
    if (context && context->device) vkDeviceWaitIdle(context->device);
}

bool Presenter::set_smooth(bool value) {
    smooth = value;
    if (!context || !context->device) return true;
    // The set and the old sampler may be in use by a frame in flight.
    wait_idle();
    if (sampler) vkDestroySampler(context->device, sampler, nullptr);
    sampler = VK_NULL_HANDLE;
    if (!make_sampler()) {
        error = "vkCreateSampler failed for the presenter";
        return false;
    }
    if (set && view) write_set();
    return true;
}

bool Presenter::ensure_image(u32 width, u32 height) {
    if (image && image_width == width && image_height == height) return true;
    if (!context || !context->device) return false;
    if (image) wait_idle();
    destroy_image();
    VkDevice device = context->device;
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = VK_FORMAT_R8G8B8A8_UNORM;
    info.extent = {width, height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(device, &info, nullptr, &image) != VK_SUCCESS) {
        image = VK_NULL_HANDLE;
        error = "vkCreateImage failed for the presenter";
        return false;
    }
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(device, image, &req);
    u32 type = find_memory_type(context->physical, req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (type == 0xFFFFFFFFu) {
        error = "no device-local memory for the presenter's image";
        destroy_image();
        return false;
    }
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = req.size;
    alloc.memoryTypeIndex = type;
    if (vkAllocateMemory(device, &alloc, nullptr, &memory) != VK_SUCCESS) {
        memory = VK_NULL_HANDLE;
        error = "vkAllocateMemory failed for the presenter's image";
        destroy_image();
        return false;
    }
    vkBindImageMemory(device, image, memory, 0);
    VkImageViewCreateInfo view_info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view_info.image = image;
    view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view_info.format = VK_FORMAT_R8G8B8A8_UNORM;
    view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    if (vkCreateImageView(device, &view_info, nullptr, &view) != VK_SUCCESS) {
        view = VK_NULL_HANDLE;
        error = "vkCreateImageView failed for the presenter";
        destroy_image();
        return false;
    }
    write_set();
    image_width = width;
    image_height = height;
    return true;
}

bool Presenter::upload(VkCommandBuffer cmd, const u32* pixels, u32 width, u32 height, const DrawHook& hook) {
    if (width == 0 || height == 0 || !pixels || !context) return false;
    const u64 bytes = u64(width) * height * 4;
    HostBuffer& buffer = staging[staging_next];
    staging_next = (staging_next + 1) % kStagingCopies;
    if (buffer.capacity < bytes && buffer.buffer) wait_idle();  // growing releases the old buffer
    if (!buffer.ensure(*context, bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT)) {
        error = "could not allocate the presenter's staging buffer";
        return false;
    }
    buffer.write(pixels, bytes, 0);
    if (hook) hook(static_cast<u32*>(buffer.mapped), width, height);
    return upload_buffer(cmd, buffer.buffer, width, height);
}

bool Presenter::upload_buffer(VkCommandBuffer cmd, VkBuffer buffer, u32 width, u32 height) {
    if (width == 0 || height == 0 || !buffer || !context) return false;
    const bool first = !ready || image_width != width || image_height != height;
    if (!ensure_image(width, height)) return false;
    image_barrier(cmd, image, VK_IMAGE_ASPECT_COLOR_BIT,
                  first ? VK_IMAGE_LAYOUT_UNDEFINED : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                  VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, first ? 0 : VK_ACCESS_SHADER_READ_BIT,
                  VK_ACCESS_TRANSFER_WRITE_BIT,
                  first ? VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT : VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {width, height, 1};
    vkCmdCopyBufferToImage(cmd, buffer, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    image_barrier(cmd, image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                  VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    ready = true;
    return true;
}

bool Presenter::fit(VkExtent2D target, PushConstants& push, VkRect2D& scissor) const {
    if (!image_width || !image_height || target.width == 0 || target.height == 0) return false;
    const float d = float(target.width), e = float(target.height);
    const float a = float(image_width) / float(image_height);
    float sx, sy;
    if (a < d / e) {
        sx = a / (d / e);
        sy = 1;
    } else {
        sx = 1;
        sy = (d / e) / a;
    }
    if (overlay) {
        const float h = std::min(0.75f * d, e);
        sx = a * h / d;
        sy = h / e;
    }
    const s32 x = std::clamp(s32(std::lround((1 - sx) * d * 0.5f)), 0, s32(target.width / 2));
    const s32 y = std::clamp(s32(std::lround((1 - sy) * e * 0.5f)), 0, s32(target.height / 2));
    scissor = {{x, y}, {target.width - 2 * u32(x), target.height - 2 * u32(y)}};
    push = {};
    push.scale[0] = sx;
    push.scale[1] = sy;
    push.texel[0] = 1.0f / float(image_width);
    push.texel[1] = 1.0f / float(image_height);
    const float dx = d * sx, dy = e * sy;
    push.ratio[0] = dx > 0 ? float(image_width) / dx : 1.0f;
    push.ratio[1] = dy > 0 ? float(image_height) / dy : 1.0f;
    push.mode[0] = sharp ? 1.0f : 0.0f;
    return true;
}

bool Presenter::draw(VkCommandBuffer cmd, VkExtent2D target) {
    if (!ready || !pipeline) return false;
    PushConstants push;
    VkRect2D scissor;
    if (!fit(target, push, scissor)) return false;
    vkCmdSetScissor(cmd, 0, 1, &scissor);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_layout, 0, 1, &set, 0, nullptr);
    vkCmdPushConstants(cmd, pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                       sizeof push, &push);
    vkCmdDraw(cmd, 3, 1, 0, 0);
    last_push = push;
    return true;
}

bool Presenter::draw_layer(VkCommandBuffer cmd, VkExtent2D target) {
    if (!ready || !pipeline || target.width == 0 || target.height == 0) return false;
    PushConstants push{};
    push.scale[0] = float(image_width) / float(target.width);
    push.scale[1] = float(image_height) / float(target.height);
    push.texel[0] = 1.0f / float(image_width);
    push.texel[1] = 1.0f / float(image_height);
    push.ratio[0] = push.ratio[1] = 1.0f;
    push.mode[0] = 2.0f;
    const s32 x = target.width > image_width ? s32((target.width - image_width) / 2) : 0;
    const s32 y = target.height > image_height ? s32((target.height - image_height) / 2) : 0;
    VkRect2D scissor{{x, y}, {std::min(image_width, target.width), std::min(image_height, target.height)}};
    vkCmdSetScissor(cmd, 0, 1, &scissor);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_layout, 0, 1, &set, 0, nullptr);
    vkCmdPushConstants(cmd, pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                       sizeof push, &push);
    vkCmdDraw(cmd, 3, 1, 0, 0);
    last_push = push;
    return true;
}

VkExtent2D Presenter::layer_extent(VkExtent2D target, u32 width, u32 height) {
    const u32 d = target.width, e = target.height;
    if (!d || !e || !width || !height) return {0, 0};
    const double a = double(d) / e, b = double(width) / height;
    u32 w, h;
    if (a > b) {
        w = u32(std::lround(d * b / a));
        h = e;
    } else {
        w = d;
        h = u32(std::lround(e * a / b));
    }
    if ((d - w) % 2) ++w;
    if ((e - h) % 2) ++h;
    if (w < 3) w = 2;
    if (h < 3) h = 2;
    return {std::min(w, d), std::min(h, e)};
}

void Presenter::destroy_image() {
    if (context && context->device) {
        if (view) vkDestroyImageView(context->device, view, nullptr);
        if (image) vkDestroyImage(context->device, image, nullptr);
        if (memory) vkFreeMemory(context->device, memory, nullptr);
    }
    view = VK_NULL_HANDLE;
    image = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
    image_width = image_height = 0;
    ready = false;
}

void Presenter::destroy() {
    if (!context || !context->device) {
        context = nullptr;
        return;
    }
    VkDevice device = context->device;
    wait_idle();
    destroy_image();
    if (pipeline) vkDestroyPipeline(device, pipeline, nullptr);
    if (pipeline_layout) vkDestroyPipelineLayout(device, pipeline_layout, nullptr);
    if (vertex_module) vkDestroyShaderModule(device, vertex_module, nullptr);
    if (fragment_module) vkDestroyShaderModule(device, fragment_module, nullptr);
    if (sampler) vkDestroySampler(device, sampler, nullptr);
    if (pool) vkDestroyDescriptorPool(device, pool, nullptr);
    if (set_layout) vkDestroyDescriptorSetLayout(device, set_layout, nullptr);
    pipeline = VK_NULL_HANDLE;
    pipeline_layout = VK_NULL_HANDLE;
    vertex_module = fragment_module = VK_NULL_HANDLE;
    sampler = VK_NULL_HANDLE;
    pool = VK_NULL_HANDLE;
    set = VK_NULL_HANDLE;
    set_layout = VK_NULL_HANDLE;
    for (auto& s : staging) s.destroy();
    context = nullptr;
}

}  // namespace orvex::render::vk
