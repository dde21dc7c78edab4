#include "app/ta_capture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/sound_out.h"
#include "tests/app/capture.h"

namespace {

using orvex::test::StreamCapture;

std::string dir() {
    // One folder per test and process: ctest runs the tests of this file side by side, and
    // another run of the suite may share the temporary folder.
    const std::string d = ::testing::TempDir() + "/ta_capture_" + std::to_string(::getpid()) +
                          "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Capture {
    std::uint64_t frames = 0;
    std::vector<std::uint8_t> vram = std::vector<std::uint8_t>(0x800000, 0x5a);
    std::uint32_t regs[2048] = {};
    StreamCapture out;
    TaCapture capture;
    explicit Capture(TaCapture::Options o)
        : capture(std::move(o), frames, vram.data(), regs, out.stream()) {}
};

TEST(TaCapture, DefaultModeNumbersRendersOfMoreThan512Words) {
    g_ta_capture_sequence = 0;
    const std::string d = dir();
    Capture c({d + "/ta", 0, 0, false});
    const std::vector<std::uint32_t> small(512, 1), big(513, 0x01020304);
    c.frames = 7;
    c.capture(small);
    c.capture(big);
    EXPECT_EQ(c.out.text(),
              "wrote " + d + "/ta.000: render 2 at frame 7, 513 parameter words (64 chunks)\n");
    const std::string bytes = file_text(d + "/ta.000");
    ASSERT_EQ(bytes.size(), 513u * 4);
    std::uint32_t first;
    std::memcpy(&first, bytes.data(), 4);
    EXPECT_EQ(first, 0x01020304u);  // host order
    EXPECT_FALSE(std::filesystem::exists(d + "/ta.001"));
    EXPECT_EQ(g_ta_capture_sequence, 1u);
}

TEST(TaCapture, SixtyFourNumberedCapturesPerProcess) {
    g_ta_capture_sequence = 62;
    const std::string d = dir();
    const std::vector<std::uint32_t> big(600, 0);
    {
        Capture c({d + "/ta", 0, 0, false});
        c.capture(big);
        c.capture(big);
        c.capture(big);
    }
    Capture restarted({d + "/ta", 0, 0, false});  // a later run of the same process
    restarted.capture(big);
    EXPECT_TRUE(std::filesystem::exists(d + "/ta.062"));
    EXPECT_TRUE(std::filesystem::exists(d + "/ta.063"));
    EXPECT_FALSE(std::filesystem::exists(d + "/ta.064"));
    EXPECT_EQ(restarted.out.text(), "");
}

TEST(TaCapture, SingleCaptureModes) {
    g_ta_capture_sequence = 0;
    const std::string d = dir();
    const std::vector<std::uint32_t> tiny(8, 0);
    Capture third({d + "/third", 3, 0, false});
    for (int i = 0; i < 5; ++i) third.capture(tiny);
    EXPECT_EQ(third.out.text(),
              "wrote " + d + "/third: render 3 at frame 0, 8 parameter words (1 chunks)\n");
    EXPECT_EQ(third.capture.renders(), 3u);  // done: later renders are not even counted

    Capture at({d + "/at", 0, 100, false});
    at.frames = 99;
    at.capture(tiny);
    at.frames = 100;
    at.capture(tiny);
    at.frames = 101;
    at.capture(tiny);
    EXPECT_EQ(at.out.text(),
              "wrote " + d + "/at: render 2 at frame 100, 8 parameter words (1 chunks)\n");
    EXPECT_EQ(g_ta_capture_sequence, 0u);
}

TEST(TaCapture, VideoMemoryOfTheFirstCapture) {
    g_ta_capture_sequence = 0;
    const std::string d = dir();
    Capture c({d + "/ta", 0, 0, true});
    c.regs[0x44 / 4] = 0x11223344;
    const std::vector<std::uint32_t> big(520, 0);
    c.capture(big);
    c.capture(big);
    EXPECT_EQ(c.out.text(), "wrote " + d +
                                "/ta.000: render 1 at frame 0, 520 parameter words (65 chunks)\n"
                                "wrote " +
                                d +
                                "/ta.000.vram: video memory as it was for that render\n"
                                "wrote " +
                                d +
                                "/ta.001: render 2 at frame 0, 520 parameter words (65 chunks)\n");
    EXPECT_EQ(std::filesystem::file_size(d + "/ta.000.vram"), 0x800000u);
    const std::string regs = file_text(d + "/ta.000.vram.regs");
    ASSERT_EQ(regs.size(), 8192u);
    std::uint32_t fb;
    std::memcpy(&fb, regs.data() + 0x44, 4);
    EXPECT_EQ(fb, 0x11223344u);
    EXPECT_FALSE(std::filesystem::exists(d + "/ta.001.vram"));
}

TEST(TaCapture, AFileThatCannotBeWrittenStillCounts) {
    g_ta_capture_sequence = 0;
    Capture c({dir() + "/missing/ta", 2, 0, false});
    const std::vector<std::uint32_t> tiny(8, 0);
    c.capture(tiny);
    c.capture(tiny);
    c.capture(tiny);
    EXPECT_EQ(c.out.text(), "");
    EXPECT_EQ(c.capture.renders(), 2u);
}

TEST(SoundOut, VolumeScaling) {
    struct Case {
        int volume;
        bool muted;
        std::int16_t in, out;
    };
    const Case cases[] = {{10, false, 1000, 1000}, {10, false, -32768, -32768},
                          {5, false, 1000, 250},   {5, false, -3, 0},
                          {1, false, 199, 1},      {0, false, 1000, 0},
                          {10, true, 1000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(volume_scaled(c.in, volume_gain(c.volume, c.muted)), c.out)
            << c.volume << " " << c.in;
}

}  // namespace
