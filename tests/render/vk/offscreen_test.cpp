// Offscreen target: creation errors, read-back, frames in flight, peeling switch and digest.

#include <fstream>

#include "tests/render/vk/vk_harness.h"

namespace orvex::render::vk::test {
namespace {

class Offscreen : public VulkanTest {};

TEST_F(Offscreen, ValidationLayerIsActiveAndCountsErrors) {
    Context context;
    ASSERT_TRUE(context.create({}, true)) << context.error;
    ASSERT_NE(context.messenger, VK_NULL_HANDLE);
    // A buffer of size 0 is invalid: the layer must report it.
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = 0;
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    VkBuffer buffer = VK_NULL_HANDLE;
    const u64 before = g_vulkan_errors.load();
    testing::internal::CaptureStderr();
    vkCreateBuffer(context.device, &info, nullptr, &buffer);
    std::string said = testing::internal::GetCapturedStderr();
    if (buffer) vkDestroyBuffer(context.device, buffer, nullptr);
    EXPECT_GT(g_vulkan_errors.load(), before);
    EXPECT_NE(said.find("vulkan: "), std::string::npos);
    errors_before = g_vulkan_errors.load();  // the provoked error is not a failure
}

TEST_F(Offscreen, CreateRejectsAnEmptySize) {
    Context context;
    ASSERT_TRUE(context.create({}, true)) << context.error;
    vk::Offscreen target;
    EXPECT_FALSE(target.create(context, 0, 120));
    EXPECT_EQ(target.error, "an offscreen target needs a non-empty size");
    EXPECT_FALSE(target.create(context, 160, 0));
}

TEST_F(Offscreen, PixelsAreNullBeforeTheFirstFrameThenTheClearColour) {
    Harness h;
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.offscreen.pixels(), nullptr);
    Frame empty;
    std::vector<u32> pixels = h.render(empty);
    ASSERT_EQ(pixels.size(), 160u * 120u);
    for (u32 p : pixels) ASSERT_EQ(p, 0xff000000u);  // opaque black, red in the low byte
    EXPECT_TRUE(h.offscreen.rendered);
    EXPECT_EQ(h.offscreen.frames, 1u);
}

TEST_F(Offscreen, ReadBackHasRedInTheLowByteAndRowsTopFirst) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 640, 240, 1.0f, argb(255, 255, 0, 0));  // top half red
    b.rect(kListOpaque, {}, 0, 240, 640, 480, 1.0f, argb(255, 0, 0, 255));  // bottom half blue
    b.end_list();
    std::vector<u32> pixels = h.render(b.frame());
    EXPECT_EQ(h.at(pixels, 80, 10), 0xff0000ffu);
    EXPECT_EQ(h.at(pixels, 80, 110), 0xffff0000u);
}

TEST_F(Offscreen, TwoFinishCallsWaitOnceAndTheNextRenderWaitsForThePrevious) {
    Harness h;
    ASSERT_TRUE(h.start());
    Frame empty;
    ASSERT_TRUE(h.offscreen.render(h.renderer, empty, h.geometry));
    EXPECT_TRUE(h.offscreen.pending);
    EXPECT_TRUE(h.offscreen.finish());
    EXPECT_FALSE(h.offscreen.pending);
    EXPECT_TRUE(h.offscreen.finish());
    ASSERT_TRUE(h.offscreen.render(h.renderer, empty, h.geometry));
    ASSERT_TRUE(h.offscreen.render(h.renderer, empty, h.geometry));
    EXPECT_EQ(h.offscreen.frames, 3u);
}

// A frame heavy enough that the software device is still busy right after the submit.
Frame heavy_frame(u32 polygons) {
    ListBuilder b;
    for (u32 i = 0; i < polygons; ++i) {
        float x = float(i % 32) * 20, y = float(i / 32 % 24) * 20;
        ListBuilder::Look look;
        look.tsp.src = 4;
        look.tsp.dst = 5;
        look.tsp.use_alpha = true;
        b.rect(kListTranslucent, look, x - 200, y - 200, x + 400, y + 400, 1.0f + float(i % 7),
               argb(128, i & 255, 100, 200));
    }
    b.end_list();
    return b.frame();
}

TEST_F(Offscreen, ATimedOutFrameStaysPendingAndIsNeverOverwritten) {
    Harness h;
    ASSERT_TRUE(h.start(640, 480));
    Frame frame = heavy_frame(3000);
    ASSERT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));
    h.offscreen.wait_timeout_ns = 0;
    if (h.offscreen.finish()) GTEST_SKIP() << "the device finished before the first wait";
    EXPECT_TRUE(h.offscreen.pending);
    EXPECT_EQ(h.offscreen.error, "the GPU did not finish the frame within a second");
    // Still running: the next frame is skipped, the command buffer and fence untouched.
    EXPECT_FALSE(h.offscreen.render(h.renderer, frame, h.geometry));
    EXPECT_EQ(h.offscreen.frames, 1u);
    EXPECT_TRUE(h.offscreen.pending);
    h.offscreen.wait_timeout_ns = 60'000'000'000ull;
    EXPECT_TRUE(h.offscreen.finish());
    EXPECT_FALSE(h.offscreen.pending);
    EXPECT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));
}

TEST_F(Offscreen, DestroyWaitsForAFrameInFlight) {
    Harness h;
    ASSERT_TRUE(h.start(640, 480));
    Frame frame = heavy_frame(2000);
    ASSERT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));
    h.offscreen.destroy();  // the validation layer would object to freeing objects in use
    EXPECT_FALSE(h.offscreen.pending);
    EXPECT_FALSE(h.offscreen.rendered);
}

TEST_F(Offscreen, DigestLogStartsWithFrameOneWhenItIsFinished) {
    const std::string path = testing::TempDir() + "orvex_digest.txt";
    ScopedEnv env("ORVEX_RENDER_DIGEST", path.c_str());
    reopen_render_digest();
    Harness h;
    ASSERT_TRUE(h.start());
    Frame empty;
    ASSERT_TRUE(h.offscreen.render(h.renderer, empty, h.geometry));
    ASSERT_NE(h.offscreen.pixels(), nullptr);
    ASSERT_TRUE(h.offscreen.render(h.renderer, empty, h.geometry));
    ASSERT_TRUE(h.offscreen.finish());
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // FNV-1a over 160 x 120 words of 0xff000000.
    u64 hash = 0xcbf29ce484222325ull;
    for (u32 i = 0; i < 160 * 120; ++i) {
        hash ^= 0xff000000u;
        hash *= 0x100000001b3ull;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "1,160,120,%016llx", (unsigned long long)hash);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second.substr(0, 10), "2,160,120,");
    unsetenv("ORVEX_RENDER_DIGEST");
    reopen_render_digest();
}

}  // namespace
}  // namespace orvex::render::vk::test
