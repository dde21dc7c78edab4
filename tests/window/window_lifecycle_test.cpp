// The window's start-up failures, fullscreen switching, frame watching after a switch and the
// swapchain sizing rules, through the scripted desktop (no window system needed).

#include <gtest/gtest.h>

#include "platform/sdl_fake.h"
#include "render/vk/window.h"

namespace orvex::render::vk {
namespace {

namespace p = orvex::platform;

class WindowLifecycleTest : public ::testing::Test {
protected:
    p::FakePlatform& fake() { return scope.fake; }
    p::FakePlatformScope scope;  // outlives the windows
};

TEST_F(WindowLifecycleTest, StartUpFailuresNameTheStep) {
    {
        fake().failing_init = p::kInitVideo | p::kInitGamepad;
        Window w;
        EXPECT_FALSE(w.create("t", 960, 720, false));
        EXPECT_EQ(w.error, "SDL_Init: fake subsystem refused");
    }
    fake().failing_init = p::kInitGamepad;  // ignored
    {
        Window w;
        w.start_fullscreen = true;
        // Vulkan instance and device come up (no window system extensions are needed without a
        // surface); the scripted desktop has no surfaces to give.
        EXPECT_FALSE(w.create("t", 960, 720, false));
        EXPECT_EQ(w.error, "SDL_Vulkan_CreateSurface: the fake desktop has no Vulkan surfaces");
        ASSERT_EQ(fake().windows.size(), 1u);
        EXPECT_EQ(fake().windows[0]->width, 960);
        EXPECT_EQ(fake().windows[0]->flags,
                  p::kWindowVulkan | p::kWindowResizable | p::kWindowFullscreen);
        EXPECT_TRUE(w.is_fullscreen);
        w.destroy();
        EXPECT_TRUE(fake().windows.empty());
        EXPECT_EQ(w.sdl_window, nullptr);
        EXPECT_EQ(w.ctx.device, VK_NULL_HANDLE);
    }
}

TEST_F(WindowLifecycleTest, EnvironmentSwitchesAreReadAtCreate) {
    setenv("TAVUN_SYNC_WINDOW", "1yes", 1);
    setenv("TAVUN_OLD_SWAPCHAIN", "0", 1);
    fake().failing_init = 0;
    Window w;
    w.create("t", 64, 48, false);
    EXPECT_TRUE(w.sync_window);
    EXPECT_FALSE(w.reuse_swapchain);
    setenv("TAVUN_SYNC_WINDOW", "0", 1);
    setenv("TAVUN_OLD_SWAPCHAIN", "1", 1);
    Window v;
    v.create("t", 64, 48, false);
    EXPECT_FALSE(v.sync_window);
    EXPECT_TRUE(v.reuse_swapchain);
    unsetenv("TAVUN_SYNC_WINDOW");
    unsetenv("TAVUN_OLD_SWAPCHAIN");
}

TEST_F(WindowLifecycleTest, FullscreenSwitchCountsAndFailures) {
    Window w;
    EXPECT_FALSE(w.set_fullscreen(true));  // no window yet
    EXPECT_FALSE(w.fullscreen());
    w.create("t", 64, 48, false);
    ASSERT_NE(w.sdl_window, nullptr);

    fake().fail_fullscreen = true;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.set_fullscreen(true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "display mode: fake fullscreen refused\n");
    EXPECT_FALSE(w.is_fullscreen);
    EXPECT_EQ(w.mode.switches, 0u);

    fake().fail_fullscreen = false;
    EXPECT_TRUE(w.set_fullscreen(true));
    EXPECT_TRUE(w.is_fullscreen);
    EXPECT_TRUE(w.fullscreen());
    EXPECT_EQ(w.mode.switches, 1u);
    EXPECT_EQ(w.mode.countdown, 20);

    // The next rebuild within the countdown counts for the switch and starts watching frames.
    fake().advance_ms(30);
    w.recreate_swapchain();  // fails: no surface, but the accounting is done
    EXPECT_EQ(w.mode.rebuilds_after_switch, 1u);
    EXPECT_NEAR(w.mode.pause_worst_ms, 30.0, 1e-9);
    EXPECT_EQ(w.mode.countdown, 0);
    EXPECT_EQ(w.mode.watch_frames, 60);
    EXPECT_EQ(w.recreations, 1u);

    // Watching: a slow interval counts, four fast ones in a row end the watch.
    u32 index = 0;
    VkCommandBuffer cb = VK_NULL_HANDLE;
    EXPECT_FALSE(w.begin_frame(index, cb));  // no swapchain
    fake().advance_ms(40);
    w.begin_frame(index, cb);
    EXPECT_EQ(w.mode.slow_frames, 1u);
    EXPECT_NEAR(w.mode.worst_interval_ms, 40.0, 1e-9);
    for (int i = 0; i < 3; ++i) {
        fake().advance_ms(16);
        w.begin_frame(index, cb);
    }
    EXPECT_GT(w.mode.watch_frames, 0);
    fake().advance_ms(16);
    w.begin_frame(index, cb);
    EXPECT_EQ(w.mode.watch_frames, 0);
    EXPECT_EQ(w.mode.slow_frames, 1u);

    // The window system's own enter and leave events move the flag too.
    fake().set_window_fullscreen(w.sdl_window, false);
    w.poll();
    EXPECT_FALSE(w.is_fullscreen);

    testing::internal::CaptureStderr();
    w.destroy();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "swapchain: 1 recreaciones (adquirir fuera de fecha 0, presentar fuera de fecha 0, "
              "suboptimo con cambio de tamano 0), suboptimo sin cambio ignorado 0\n"
              "cambio de modo: 1 veces, pausa total peor 30.0 ms (prom 30.0) en 1 con swapchain "
              "nueva; SDL peor 0.0 ms (prom 0.0); swapchain peor 0.0 ms (prom 0.0); despues de "
              "rehacer peor 40.0 ms, 1 cuadros lentos; esperar a Windows no, reutilizar swapchain "
              "si\n");
}

TEST_F(WindowLifecycleTest, MinimisedWindowWithoutSwapchainIsNotRebuilt) {
    Window w;
    w.create("t", 64, 48, false);
    ASSERT_NE(w.sdl_window, nullptr);
    fake().windows[0]->flags |= p::kWindowMinimized;
    EXPECT_TRUE(w.recreate_swapchain());
    EXPECT_EQ(w.recreations, 0u);
    fake().windows[0]->flags &= ~p::kWindowMinimized;
    EXPECT_FALSE(w.recreate_swapchain());  // restored: it tries (and here has no surface)
    EXPECT_EQ(w.recreations, 1u);
}

TEST(SwapchainSizingTest, ExtentAndImageCount) {
    VkSurfaceCapabilitiesKHR caps{};
    caps.minImageExtent = {64, 32};
    caps.maxImageExtent = {1000, 800};
    caps.currentExtent = {640, 480};
    EXPECT_EQ(swapchain_extent(caps, 10, 10).width, 640u);  // the surface decides
    caps.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    const struct {
        int w, h;
        u32 ew, eh;
    } sizes[] = {{960, 720, 960, 720}, {2000, 10, 1000, 32}, {-5, 900, 64, 800}};
    for (const auto& c : sizes) {
        const VkExtent2D e = swapchain_extent(caps, c.w, c.h);
        EXPECT_EQ(e.width, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(e.height, c.eh) << c.w << "x" << c.h;
    }
    caps.currentExtent = {0, 0};  // minimised
    EXPECT_EQ(swapchain_extent(caps, 960, 720).width, 0u);

    const struct {
        u32 min, max, count;
    } counts[] = {{3, 3, 3}, {2, 0, 3}, {2, 8, 3}, {1, 1, 1}};
    for (const auto& c : counts) {
        caps.minImageCount = c.min;
        caps.maxImageCount = c.max;
        EXPECT_EQ(swapchain_image_count(caps), c.count) << c.min << " " << c.max;
    }
}

}  // namespace
}  // namespace orvex::render::vk
