// The window and its swapchain under a private X server with the software Vulkan device and the
// validation layer: a frame drawn by the presenter is presented and read back, resizes and
// fullscreen switches rebuild the swapchain, and captures follow the frame they belong to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl_platform.h"
#include "render/vk/presenter.h"
#include "render/vk/window.h"
#include "tests/window/xvfb.h"

namespace orvex::render::vk {
namespace {

namespace p = orvex::platform;

// A pattern of coloured blocks, different in every block and channel.
std::vector<u32> pattern(u32 width, u32 height, u32 seed) {
    std::vector<u32> px(static_cast<size_t>(width) * height);
    for (u32 y = 0; y < height; ++y) {
        for (u32 x = 0; x < width; ++x) {
            const u32 bx = x / 16, by = y / 16;
            const u32 r = (bx * 37 + seed) & 0xff, g = (by * 53 + seed * 3) & 0xff,
                      b = (bx * 11 + by * 29 + 7) & 0xff;
            px[static_cast<size_t>(y) * width + x] = r | g << 8 | b << 16 | 0xffu << 24;
        }
    }
    return px;
}

class WindowSwapchainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string reason;
        if (!xvfb().start(reason)) skip_reason() = reason;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("TAVUN_SYNC_WINDOW");
        unsetenv("TAVUN_OLD_SWAPCHAIN");
    }
    static void TearDownTestSuite() { xvfb().stop(); }
    static test::Xvfb& xvfb() {
        static test::Xvfb server;
        return server;
    }
    static std::string& skip_reason() {
        static std::string reason;
        return reason;
    }

    void SetUp() override {
        if (!skip_reason().empty()) GTEST_SKIP() << skip_reason();
        errors_before = g_vulkan_errors.load();
    }
    void TearDown() override {
        EXPECT_EQ(g_vulkan_errors.load(), errors_before) << "the validation layer reported errors";
    }

    bool open(Window& w, int width, int height) {
        if (!w.create("orvex window test", width, height, true)) {
            ADD_FAILURE() << "create: " << w.error;
            return false;
        }
        if (!presenter.create(w.ctx, w.render_pass)) {
            ADD_FAILURE() << "presenter: " << presenter.error;
            return false;
        }
        return true;
    }

    // Presents one frame of the pattern at the swapchain's size; with capture, reads it back
    // and compares. Returns false when the frame asked for a rebuild.
    bool present(Window& w, u32 seed, bool capture, bool& matched) {
        matched = false;
        u32 index = 0;
        VkCommandBuffer cb = VK_NULL_HANDLE;
        if (!w.begin_frame(index, cb)) return false;
        const auto px = pattern(w.extent.width, w.extent.height, seed);
        EXPECT_TRUE(presenter.upload(cb, px.data(), w.extent.width, w.extent.height, nullptr))
            << presenter.error;
        VkClearValue clears[2]{};
        clears[0].color = {{1.0f, 0.0f, 1.0f, 1.0f}};
        clears[1].depthStencil = {1.0f, 0};
        VkRenderPassBeginInfo rp{};
        rp.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        rp.renderPass = w.render_pass;
        rp.framebuffer = w.framebuffers[index];
        rp.renderArea = {{0, 0}, w.extent};
        rp.clearValueCount = 2;
        rp.pClearValues = clears;
        vkCmdBeginRenderPass(cb, &rp, VK_SUBPASS_CONTENTS_INLINE);
        VkViewport viewport{0, 0, float(w.extent.width), float(w.extent.height), 0, 1};
        vkCmdSetViewport(cb, 0, 1, &viewport);
        EXPECT_TRUE(presenter.draw(cb, w.extent));
        vkCmdEndRenderPass(cb);
        if (capture) {
            EXPECT_TRUE(w.capture_pixels(cb, index)) << w.error;
        }
        const bool ok = w.end_frame(index);
        if (capture) {
            std::vector<u8> rgb;
            u32 width = 0, height = 0;
            EXPECT_TRUE(w.read_pixels(rgb, width, height));
            EXPECT_EQ(width, w.extent.width);
            EXPECT_EQ(height, w.extent.height);
            size_t wrong = 0;
            for (size_t i = 0; i < px.size() && rgb.size() == px.size() * 3; ++i) {
                const u32 c = px[i];
                if (rgb[3 * i] != (c & 0xff) || rgb[3 * i + 1] != ((c >> 8) & 0xff) ||
                    rgb[3 * i + 2] != ((c >> 16) & 0xff)) {
                    ++wrong;
                }
            }
            matched = rgb.size() == px.size() * 3 && wrong == 0;
            EXPECT_EQ(wrong, 0u) << "pixels differing from the frame";
        }
        return ok;
    }

    // Presents frames, rebuilding when asked, until one goes through at the surface's size.
    bool present_settled(Window& w, u32 seed, bool& matched) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            w.poll();
            if (w.surface_changed()) {
                EXPECT_TRUE(w.recreate_swapchain()) << w.error;
                continue;
            }
            if (present(w, seed, true, matched)) return true;
            EXPECT_TRUE(w.recreate_swapchain()) << w.error;
        }
        return false;
    }

    // Waits for the window system to report the new size.
    bool wait_for_size(Window& w, u32 width, u32 height) {
        for (int i = 0; i < 200; ++i) {
            w.poll();
            int pw = 0, ph = 0;
            p::current().get_window_size_in_pixels(w.sdl_window, &pw, &ph);
            if (u32(pw) == width && u32(ph) == height) return true;
            p::current().delay_ms(10);
        }
        return false;
    }

    u64 errors_before = 0;
    Presenter presenter;  // destroyed before the window it draws into
};

TEST_F(WindowSwapchainTest, PresentsASyntheticFrameAndReadsItBack) {
    Window w;
    if (!open(w, 320, 240)) return;
    EXPECT_EQ(w.extent.width, 320u);
    EXPECT_EQ(w.extent.height, 240u);
    EXPECT_NE(w.swapchain, VK_NULL_HANDLE);
    EXPECT_GE(w.images.size(), 2u);
    EXPECT_EQ(w.framebuffers.size(), w.images.size());
    EXPECT_EQ(w.present_semaphores.size(), w.images.size());
    EXPECT_TRUE(w.capture_supported);
    EXPECT_EQ(w.device_names.front(), "KEYBOARD");
    bool matched = false;
    ASSERT_TRUE(present_settled(w, 1, matched));
    EXPECT_TRUE(matched);
    // Two frames in flight: several more frames, each captured and compared.
    for (u32 seed = 2; seed < 6; ++seed) {
        EXPECT_TRUE(present(w, seed, true, matched));
        EXPECT_TRUE(matched) << "frame " << seed;
    }

    // The capture belongs to its frame: after the next begin_frame it is gone.
    u32 index = 0;
    VkCommandBuffer cb = VK_NULL_HANDLE;
    ASSERT_TRUE(w.begin_frame(index, cb));
    std::vector<u8> rgb;
    u32 width = 0, height = 0;
    EXPECT_FALSE(w.read_pixels(rgb, width, height));
    EXPECT_FALSE(w.capture_pixels(cb, static_cast<u32>(w.images.size())));  // no such image

    // A surface that cannot be copied from: capture says so.
    w.capture_supported = false;
    EXPECT_FALSE(w.capture_pixels(cb, index));
    EXPECT_EQ(w.error, "capture: this surface does not allow copying the presented image");
    w.capture_supported = true;
    VkRenderPassBeginInfo rp{};
    rp.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    VkClearValue clears[2]{};
    rp.renderPass = w.render_pass;
    rp.framebuffer = w.framebuffers[index];
    rp.renderArea = {{0, 0}, w.extent};
    rp.clearValueCount = 2;
    rp.pClearValues = clears;
    vkCmdBeginRenderPass(cb, &rp, VK_SUBPASS_CONTENTS_INLINE);
    vkCmdEndRenderPass(cb);
    EXPECT_TRUE(w.end_frame(index));
    presenter.destroy();
}

TEST_F(WindowSwapchainTest, ResizeRebuildsTheSwapchain) {
    Window w;
    if (!open(w, 320, 240)) return;
    bool matched = false;
    ASSERT_TRUE(present_settled(w, 1, matched));

    p::current().set_window_size(w.sdl_window, 400, 304);
    ASSERT_TRUE(wait_for_size(w, 400, 304));
    EXPECT_TRUE(w.surface_changed());
    ASSERT_TRUE(present_settled(w, 2, matched));
    EXPECT_TRUE(matched);
    EXPECT_EQ(w.extent.width, 400u);
    EXPECT_EQ(w.extent.height, 304u);
    EXPECT_GE(w.recreations, 1u);
    EXPECT_FALSE(w.surface_changed());

    // Without reusing the old swapchain too.
    w.reuse_swapchain = false;
    p::current().set_window_size(w.sdl_window, 256, 208);
    ASSERT_TRUE(wait_for_size(w, 256, 208));
    ASSERT_TRUE(present_settled(w, 3, matched));
    EXPECT_TRUE(matched);
    EXPECT_EQ(w.extent.width, 256u);
    presenter.destroy();
    testing::internal::CaptureStderr();
    w.destroy();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("swapchain: "), std::string::npos) << out;
    EXPECT_NE(out.find(" recreaciones (adquirir fuera de fecha "), std::string::npos) << out;
}

TEST_F(WindowSwapchainTest, FullscreenTogglesRebuildTheSwapchain) {
    setenv("TAVUN_SYNC_WINDOW", "1", 1);
    setenv("TAVUN_OLD_SWAPCHAIN", "0", 1);
    Window w;
    const bool opened = open(w, 320, 240);
    unsetenv("TAVUN_SYNC_WINDOW");
    unsetenv("TAVUN_OLD_SWAPCHAIN");
    if (!opened) return;
    EXPECT_TRUE(w.sync_window);
    EXPECT_FALSE(w.reuse_swapchain);
    bool matched = false;
    ASSERT_TRUE(present_settled(w, 1, matched));

    for (bool on : {true, false}) {
        testing::internal::CaptureStderr();
        const bool switched = w.set_fullscreen(on);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!xvfb().window_manager()) {
            // Nobody applies the switch: waiting for the window system says so.
            EXPECT_FALSE(switched);
            EXPECT_EQ(said.rfind("display mode: ", 0), 0u) << said;
            continue;
        }
        ASSERT_TRUE(switched) << said;
        EXPECT_EQ(w.is_fullscreen, on);
        // The desktop layer reports the change as an enter or leave event too.
        w.is_fullscreen = !on;
        w.poll();
        EXPECT_EQ(w.is_fullscreen, on);
        EXPECT_EQ(w.fullscreen(), on);
        EXPECT_EQ(w.mode.countdown, 20);
        EXPECT_TRUE(w.surface_changed());
        ASSERT_TRUE(present_settled(w, on ? 4 : 5, matched));
        EXPECT_TRUE(matched);
        EXPECT_EQ(w.extent.width, on ? 1024u : 320u);
        EXPECT_EQ(w.extent.height, on ? 768u : 240u);
        EXPECT_EQ(w.mode.countdown, 0);
    }
    if (xvfb().window_manager()) {
        EXPECT_EQ(w.mode.switches, 2u);
        EXPECT_EQ(w.mode.rebuilds_after_switch, 2u);
        EXPECT_GT(w.mode.pause_worst_ms, 0.0);
    }
    presenter.destroy();
    testing::internal::CaptureStderr();
    w.destroy();
    const std::string out = testing::internal::GetCapturedStderr();
    if (xvfb().window_manager()) {
        EXPECT_NE(out.find("cambio de modo: 2 veces, pausa total peor "), std::string::npos) << out;
        EXPECT_NE(out.find(" en 2 con swapchain nueva; SDL peor "), std::string::npos) << out;
        EXPECT_NE(out.find("esperar a Windows si, reutilizar swapchain no\n"), std::string::npos)
            << out;
    }
}

TEST_F(WindowSwapchainTest, ClipboardAndPreferenceFolderOfTheDesktop) {
    Window w;
    if (!open(w, 160, 120)) return;
    EXPECT_TRUE(w.set_clipboard("MATCH-CODE 42"));
    EXPECT_EQ(p::current().get_clipboard_text(), "MATCH-CODE 42");
    const std::string path = default_bindings_path();
    if (!path.empty()) {
        EXPECT_NE(path.find("orvex-recomp/"), std::string::npos) << path;
        EXPECT_EQ(path.substr(path.size() - 13), "/bindings.txt") << path;
    }
    presenter.destroy();
}

TEST_F(WindowSwapchainTest, PresentModesFallBackToVsync) {
    Window w;
    if (!open(w, 160, 120)) return;
    u32 count = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(w.ctx.physical, w.surface, &count, nullptr);
    std::vector<VkPresentModeKHR> modes(count);
    vkGetPhysicalDeviceSurfacePresentModesKHR(w.ctx.physical, w.surface, &count, modes.data());
    auto listed = [&](VkPresentModeKHR m) {
        return std::find(modes.begin(), modes.end(), m) != modes.end();
    };
    const struct {
        int setting;
        VkPresentModeKHR wanted;
    } cases[] = {{0, VK_PRESENT_MODE_FIFO_KHR},
                 {1, VK_PRESENT_MODE_MAILBOX_KHR},
                 {2, VK_PRESENT_MODE_IMMEDIATE_KHR}};
    for (const auto& c : cases) {
        w.present_mode = c.setting;
        testing::internal::CaptureStderr();
        const VkPresentModeKHR got = w.choose_present_mode();
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.setting == 0 || listed(c.wanted)) {
            EXPECT_EQ(got, c.wanted);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(got, VK_PRESENT_MODE_FIFO_KHR);
            EXPECT_EQ(said, "present mode not available on this surface; using vsync\n");
        }
        EXPECT_TRUE(w.recreate_swapchain()) << w.error;
    }
    presenter.destroy();
}

TEST(PresentedPixelsTest, ConvertFromTheSwapchainFormat) {
    const u8 src[8] = {0x10, 0x20, 0x30, 0xff, 0x01, 0x02, 0x03, 0x00};
    struct Case {
        VkFormat format;
        std::vector<u8> rgb;
    };
    // 10-bit: red 0x3ff, green 0x200, blue 0x001 packed as A2R10G10B10 and A2B10G10R10.
    const u32 r10 = 0x3ffu << 20 | 0x200u << 10 | 0x001u | 3u << 30;
    const u32 b10 = 0x001u << 20 | 0x200u << 10 | 0x3ffu | 3u << 30;
    const Case cases[] = {
        {VK_FORMAT_B8G8R8A8_UNORM, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}},
        {VK_FORMAT_B8G8R8A8_SRGB, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}},
        {VK_FORMAT_R8G8B8A8_UNORM, {0x10, 0x20, 0x30, 0x01, 0x02, 0x03}},
        {VK_FORMAT_A8B8G8R8_UNORM_PACK32, {0x10, 0x20, 0x30, 0x01, 0x02, 0x03}},
    };
    for (const Case& c : cases) {
        std::vector<u8> rgb;
        ASSERT_TRUE(presented_to_rgb(c.format, src, 2, 1, rgb)) << c.format;
        EXPECT_EQ(rgb, c.rgb) << c.format;
    }
    for (const auto& [format, word] : {std::pair{VK_FORMAT_A2R10G10B10_UNORM_PACK32, r10},
                                       std::pair{VK_FORMAT_A2B10G10R10_UNORM_PACK32, b10}}) {
        u8 bytes[4] = {u8(word), u8(word >> 8), u8(word >> 16), u8(word >> 24)};
        std::vector<u8> rgb;
        ASSERT_TRUE(presented_to_rgb(format, bytes, 1, 1, rgb));
        EXPECT_EQ(rgb, (std::vector<u8>{0xff, 0x80, 0x00})) << format;
    }
    std::vector<u8> rgb;
    EXPECT_FALSE(presented_to_rgb(VK_FORMAT_R5G6B5_UNORM_PACK16, src, 2, 1, rgb));
    EXPECT_FALSE(presented_to_rgb(VK_FORMAT_B8G8R8A8_UNORM, nullptr, 2, 1, rgb));
}

}  // namespace
}  // namespace orvex::render::vk
