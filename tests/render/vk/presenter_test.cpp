// Presenter: fitting arithmetic, layer sizes, and real draws into a small window-like target.

#include "render/vk/presenter.h"
#include "tests/render/vk/vk_harness.h"

namespace orvex::render::vk::test {
namespace {

class PresenterTest : public VulkanTest {};

TEST(PresenterFit, GuestImageInWideAndSmallTargets) {
    vk::Presenter p;
    p.image_width = 640;
    p.image_height = 480;
    Presenter::PushConstants push;
    VkRect2D scissor;
    ASSERT_TRUE(p.fit({1920, 1080}, push, scissor));
    EXPECT_FLOAT_EQ(push.scale[0], 0.75f);
    EXPECT_FLOAT_EQ(push.scale[1], 1.0f);
    EXPECT_EQ(scissor.offset.x, 240);
    EXPECT_EQ(scissor.extent.width, 1440u);
    EXPECT_EQ(scissor.extent.height, 1080u);
    EXPECT_FLOAT_EQ(push.ratio[0], 4.0f / 9.0f);
    EXPECT_FLOAT_EQ(push.ratio[1], 4.0f / 9.0f);
    EXPECT_FLOAT_EQ(push.mode[0], 0.0f);
    ASSERT_TRUE(p.fit({320, 240}, push, scissor));
    EXPECT_FLOAT_EQ(push.ratio[0], 2.0f);
    EXPECT_FLOAT_EQ(push.ratio[1], 2.0f);
    p.sharp = true;
    ASSERT_TRUE(p.fit({320, 240}, push, scissor));
    EXPECT_FLOAT_EQ(push.mode[0], 1.0f);
    EXPECT_FALSE(p.fit({0, 240}, push, scissor));
    // The overlay spans the height of the 4:3 area.
    vk::Presenter overlay;
    overlay.overlay = true;
    overlay.image_width = 1920;
    overlay.image_height = 1080;
    ASSERT_TRUE(overlay.fit({2560, 1080}, push, scissor));
    EXPECT_FLOAT_EQ(push.scale[0], 0.75f);
    EXPECT_FLOAT_EQ(push.scale[1], 1.0f);
}

TEST(PresenterFit, LayerExtents) {
    struct Case {
        VkExtent2D target;
        u32 w, h;
        VkExtent2D expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 640, 480, {1440, 1080}}, {{1921, 1080}, 640, 480, {1441, 1080}},
        {{1920, 0}, 640, 480, {0, 0}},          {{640, 480}, 640, 480, {640, 480}},
        {{800, 1200}, 640, 480, {800, 600}},    {{3, 3}, 640, 1, {3, 2}},
    };
    for (const Case& c : cases) {
        VkExtent2D got = vk::Presenter::layer_extent(c.target, c.w, c.h);
        EXPECT_EQ(got.width, c.expected.width) << c.target.width << "x" << c.target.height;
        EXPECT_EQ(got.height, c.expected.height) << c.target.width << "x" << c.target.height;
    }
}

TEST(PresenterFit, SmoothBeforeCreateOnlyStoresTheFlag) {
    vk::Presenter p;
    EXPECT_TRUE(p.set_smooth(true));
    EXPECT_TRUE(p.smooth);
    EXPECT_EQ(p.sampler, VK_NULL_HANDLE);
}

// A window-like target: one colour attachment, cleared, then read back.
struct Window {
    Context& context;
    AttachmentImage image;
    VkRenderPass pass = VK_NULL_HANDLE;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    VkCommandPool pool = VK_NULL_HANDLE;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    HostBuffer out;
    u32 width, height;

    Window(Context& c, u32 w, u32 h) : context(c), width(w), height(h) {
        EXPECT_TRUE(image.create(c, VK_FORMAT_R8G8B8A8_UNORM, {w, h},
                                 VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
                                 VK_IMAGE_ASPECT_COLOR_BIT));
        VkAttachmentDescription a{};
        a.format = VK_FORMAT_R8G8B8A8_UNORM;
        a.samples = VK_SAMPLE_COUNT_1_BIT;
        a.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        a.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        a.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        a.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        a.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        a.finalLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        VkAttachmentReference ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription sub{};
        sub.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        sub.colorAttachmentCount = 1;
        sub.pColorAttachments = &ref;
        VkSubpassDependency dep{0, VK_SUBPASS_EXTERNAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                                VK_ACCESS_TRANSFER_READ_BIT, 0};
        VkRenderPassCreateInfo info{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
        info.attachmentCount = 1;
        info.pAttachments = &a;
        info.subpassCount = 1;
        info.pSubpasses = &sub;
        info.dependencyCount = 1;
        info.pDependencies = &dep;
        EXPECT_EQ(vkCreateRenderPass(c.device, &info, nullptr, &pass), VK_SUCCESS);
        VkFramebufferCreateInfo fb{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        fb.renderPass = pass;
        fb.attachmentCount = 1;
        fb.pAttachments = &image.view;
        fb.width = w;
        fb.height = h;
        fb.layers = 1;
        EXPECT_EQ(vkCreateFramebuffer(c.device, &fb, nullptr, &framebuffer), VK_SUCCESS);
        VkCommandPoolCreateInfo pi{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
        pi.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
        pi.queueFamilyIndex = c.queue_family;
        EXPECT_EQ(vkCreateCommandPool(c.device, &pi, nullptr, &pool), VK_SUCCESS);
        VkCommandBufferAllocateInfo ai{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        ai.commandPool = pool;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        EXPECT_EQ(vkAllocateCommandBuffers(c.device, &ai, &cmd), VK_SUCCESS);
        EXPECT_TRUE(out.ensure(c, u64(w) * h * 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT));
    }
    ~Window() {
        vkDeviceWaitIdle(context.device);
        vkDestroyCommandPool(context.device, pool, nullptr);
        vkDestroyFramebuffer(context.device, framebuffer, nullptr);
        vkDestroyRenderPass(context.device, pass, nullptr);
    }

    // Records `upload` outside and `draw` inside the pass, runs it and returns the pixels.
    template <class Upload, class Draw>
    std::vector<u32> frame(u32 clear, Upload upload, Draw draw) {
        vkResetCommandBuffer(cmd, 0);
        VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        vkBeginCommandBuffer(cmd, &begin);
        upload(cmd);
        VkClearValue cv{};
        for (int i = 0; i < 4; ++i) cv.color.float32[i] = float(clear >> (8 * i) & 0xff) / 255.0f;
        VkRenderPassBeginInfo rp{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
        rp.renderPass = pass;
        rp.framebuffer = framebuffer;
        rp.renderArea = {{0, 0}, {width, height}};
        rp.clearValueCount = 1;
        rp.pClearValues = &cv;
        vkCmdBeginRenderPass(cmd, &rp, VK_SUBPASS_CONTENTS_INLINE);
        VkViewport vp{0, 0, float(width), float(height), 0, 1};
        vkCmdSetViewport(cmd, 0, 1, &vp);
        VkRect2D sc{{0, 0}, {width, height}};
        vkCmdSetScissor(cmd, 0, 1, &sc);
        draw(cmd);
        vkCmdEndRenderPass(cmd);
        VkBufferImageCopy copy{};
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageExtent = {width, height, 1};
        vkCmdCopyImageToBuffer(cmd, image.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, out.buffer, 1, &copy);
        VkBufferMemoryBarrier b{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
        b.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        b.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        b.srcQueueFamilyIndex = b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        b.buffer = out.buffer;
        b.size = VK_WHOLE_SIZE;
        vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1, &b,
                             0, nullptr);
        vkEndCommandBuffer(cmd);
        VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &cmd;
        vkQueueSubmit(context.queue, 1, &submit, VK_NULL_HANDLE);
        vkQueueWaitIdle(context.queue);
        const u32* p = static_cast<const u32*>(out.mapped);
        return std::vector<u32>(p, p + size_t(width) * height);
    }
};

TEST_F(PresenterTest, NearestMagnificationKeepsTheAspectAndBlackBars) {
    Context context;
    ASSERT_TRUE(context.create({}, true));
    Window window(context, 16, 8);
    vk::Presenter p;
    ASSERT_TRUE(p.create(context, window.pass)) << p.error;
    EXPECT_FALSE(p.upload(VK_NULL_HANDLE, nullptr, 4, 4, {}));
    // A 4 x 4 image: columns red, green, blue, white; fitted into 16 x 8 it becomes 8 x 8, centred.
    const u32 cols[4] = {0xff0000ff, 0xff00ff00, 0xffff0000, 0xffffffff};
    std::vector<u32> image(16);
    for (u32 i = 0; i < 16; ++i) image[i] = cols[i % 4];
    u32 hooked = 0;
    std::vector<u32> px = window.frame(
        0xff000000,
        [&](VkCommandBuffer cmd) {
            EXPECT_TRUE(p.upload(cmd, image.data(), 4, 4, [&](u32* staged, u32 w, u32 h) {
                hooked = w * h;
                staged[0] = 0xff00ffff;  // the hook draws into the staged copy
            }));
        },
        [&](VkCommandBuffer cmd) { EXPECT_TRUE(p.draw(cmd, {16, 8})); });
    EXPECT_EQ(hooked, 16u);
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 16; ++x) {
            u32 expected = 0xff000000;
            if (x >= 4 && x < 12) expected = (x - 4) / 2 == 0 && y < 2 ? 0xff00ffff : cols[(x - 4) / 2];
            ASSERT_EQ(px[y * 16 + x], expected) << x << "," << y;
        }
}

TEST_F(PresenterTest, SharpBilinearBlendsOnlyAtTexelEdges) {
    // A black and a white texel shown 2.5 times wider (5 x 3 target): whole-pixel magnification
    // by 2 keeps each texel flat and the remaining half pixel blends at the edge between them,
    // where plain bilinear filtering grades across every pixel.
    Context context;
    ASSERT_TRUE(context.create({}, true));
    Window window(context, 5, 3);
    const std::vector<u32> image = {0xff000000, 0xffffffff};
    auto row = [&](bool sharp) {
        vk::Presenter p;
        p.smooth = true;
        p.sharp = sharp;
        EXPECT_TRUE(p.create(context, window.pass)) << p.error;
        std::vector<u32> px = window.frame(
            0xff0000ff, [&](VkCommandBuffer cmd) { EXPECT_TRUE(p.upload(cmd, image.data(), 2, 1, {})); },
            [&](VkCommandBuffer cmd) { EXPECT_TRUE(p.draw(cmd, {5, 3})); });
        std::vector<u32> red;  // the middle row's red channel
        for (u32 x = 0; x < 5; ++x) red.push_back(px[5 + x] & 0xff);
        return red;
    };
    // Sample points in texels: 0.2, 0.6, 1.0, 1.4, 1.8.
    const std::vector<u32> sharp = row(true);
    EXPECT_EQ(sharp[0], 0u);
    EXPECT_EQ(sharp[1], 0u);
    EXPECT_NEAR(double(sharp[2]), 128.0, 2.0);
    EXPECT_EQ(sharp[3], 255u);
    EXPECT_EQ(sharp[4], 255u);
    const std::vector<u32> smooth = row(false);
    EXPECT_NEAR(double(smooth[1]), 0.1 * 255, 2.0);
    EXPECT_NEAR(double(smooth[3]), 0.9 * 255, 2.0);
}

TEST_F(PresenterTest, ShrinkingAveragesTapsAndTheLayerBlendsPremultiplied) {
    Context context;
    ASSERT_TRUE(context.create({}, true));
    Window window(context, 4, 4);
    vk::Presenter image;
    ASSERT_TRUE(image.create(context, window.pass)) << image.error;
    vk::Presenter layer;
    layer.layer = true;
    ASSERT_TRUE(layer.create(context, window.pass)) << layer.error;
    // 8 x 8 alternating black and white columns into 4 x 4: 2 x 2 taps give mid grey.
    std::vector<u32> stripes(64);
    for (u32 i = 0; i < 64; ++i) stripes[i] = i % 2 ? 0xffffffff : 0xff000000;
    // A 2 x 2 layer of premultiplied half-transparent red in the middle.
    std::vector<u32> text(4, 0x80000080);
    std::vector<u32> px = window.frame(
        0xff000000,
        [&](VkCommandBuffer cmd) {
            EXPECT_TRUE(image.upload(cmd, stripes.data(), 8, 8, {}));
            EXPECT_TRUE(layer.upload(cmd, text.data(), 2, 2, {}));
        },
        [&](VkCommandBuffer cmd) {
            EXPECT_TRUE(image.draw(cmd, {4, 4}));
            EXPECT_TRUE(layer.draw_layer(cmd, {4, 4}));
        });
    EXPECT_LE(channel_distance(px[0], 0xff808080u), 1u);
    // Layer pixel: red 128/255 + grey x (1 - 128/255).
    const float grey = 128.0f / 255.0f, a = 128.0f / 255.0f;
    u32 expected = rgba(a + grey * (1 - a), grey * (1 - a), grey * (1 - a), a + 1 * (1 - a));
    EXPECT_LE(channel_distance(px[1 * 4 + 1], expected), 2u);
    EXPECT_LE(channel_distance(px[2 * 4 + 2], expected), 2u);
    EXPECT_LE(channel_distance(px[3 * 4 + 3], 0xff808080u), 1u);
}

TEST_F(PresenterTest, GuestImageGoesFromTheReadBackBufferStraightToTheScreen) {
    Harness h;
    ASSERT_TRUE(h.start(64, 48));
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 320, 480, 1.0f, argb(255, 255, 0, 0));
    b.rect(kListOpaque, {}, 320, 0, 640, 480, 1.0f, argb(255, 0, 0, 255));
    b.end_list();
    std::vector<u32> rendered = h.render(b.frame());
    Window window(h.context, 64, 48);
    vk::Presenter p;
    ASSERT_TRUE(p.create(h.context, window.pass)) << p.error;
    std::vector<u32> shown = window.frame(
        0xff000000,
        [&](VkCommandBuffer cmd) { EXPECT_TRUE(p.upload_buffer(cmd, h.offscreen.readback.buffer, 64, 48)); },
        [&](VkCommandBuffer cmd) { EXPECT_TRUE(p.draw(cmd, {64, 48})); });
    EXPECT_EQ(shown, rendered);
    // A new size reallocates the image; a second upload of the same size reuses it.
    VkImage first = p.image;
    EXPECT_TRUE(p.ensure_image(64, 48));
    EXPECT_EQ(p.image, first);
    EXPECT_TRUE(p.ensure_image(32, 24));
    EXPECT_FALSE(p.ready);
    EXPECT_FALSE(p.draw(VK_NULL_HANDLE, {64, 48}));  // nothing uploaded at this size yet
}

}  // namespace
}  // namespace orvex::render::vk::test
