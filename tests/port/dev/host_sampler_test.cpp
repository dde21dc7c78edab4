// The host sampling profiler and the frame-time log, with a fake back end and live.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "port/dev/profiler/sampler.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

namespace hs = tavun::host_sampler;

std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HostSampler, IntervalsFollowTheXorshiftSequence) {
    std::uint32_t x = hs::kSeed;
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 6; ++i) first.push_back(hs::next_interval(x));
    EXPECT_EQ(first, (std::vector<std::uint32_t>{3737, 2403, 3888, 3456, 2859, 3461}));
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t us = hs::next_interval(x);
        ASSERT_GE(us, 2000u);
        ASSERT_LE(us, 4000u);
    }
}

// A back end that does not wait: every second interrupt fails, the others sample a fixed address.
struct FakeBackend {
    std::mutex lock;
    std::vector<std::uint64_t> waits;
    std::atomic<int> calls{0};
    hs::Backend make() {
        return {[this](std::uint64_t us) {
                    std::lock_guard<std::mutex> g(lock);
                    if (waits.size() < 8) waits.push_back(us);
                },
                [this] {
                    if (++calls % 2 == 0) return false;
                    hs::record_sample(0x1234);
                    return true;
                },
                [] { return true; }};
    }
};

TEST(HostSampler, FakeBackEndFillsTheCapAndTheFileFormats) {
    TempFolder dir;
    const std::string samples = (dir.path() / "samples.csv").string();
    const std::string times = (dir.path() / "times.csv").string();
    hs::clear();
    FakeBackend fake;
    const hs::Backend previous = hs::use_backend(fake.make());
    ScopedEnv env{{"TAVUN_HOST_SAMPLES", samples.c_str()}, {"TAVUN_HOST_FRAME_TIMES", times.c_str()}};
    tavun_host_sample_frame(7);
    tavun_host_sample_start();
    tavun_host_frame_time(1, 100);
    tavun_host_frame_time(2, 250);
    while (fake.calls.load() < int(2 * hs::kMaxSamples - 1)) std::this_thread::yield();
    testing::internal::CaptureStdout();
    tavun_host_sample_stop();
    const std::string out = testing::internal::GetCapturedStdout();
    hs::use_backend(previous);
    EXPECT_EQ(std::vector<std::uint64_t>(fake.waits.begin(), fake.waits.begin() + 3),
              (std::vector<std::uint64_t>{3737, 2403, 3888}));
    EXPECT_NE(out.find("host frame times: frames=2 write_error=0 output=" + times + "\n"), std::string::npos);
    EXPECT_NE(out.find("host sampler: samples=250000 errors=249999 high_resolution_timer=1 output=" + samples + "\n"),
              std::string::npos)
        << out;
    const auto t = lines_of(times);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], "frame,cycles,host_nanoseconds");
    EXPECT_EQ(t[2].substr(0, 6), "2,250,");
    const auto s = lines_of(samples);
    ASSERT_EQ(s.size(), 250001u);
    EXPECT_EQ(s[0], "microseconds,frame,rip,module_base,module");
    EXPECT_NE(s[1].find(",7,1234,0,\"\""), std::string::npos) << s[1];
}

TEST(HostSampler, FrameTimesAloneNeedNoThread) {
    TempFolder dir;
    const std::string times = (dir.path() / "times.csv").string();
    const std::string unwritable = (dir.path() / "no" / "times.csv").string();
    {
        ScopedEnv env{{"TAVUN_HOST_SAMPLES", nullptr}, {"TAVUN_HOST_FRAME_TIMES", unwritable.c_str()}};
        tavun_host_sample_start();
        testing::internal::CaptureStderr();
        tavun_host_sample_stop();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "host frame times: cannot write " + unwritable + "\n");
    }
    ScopedEnv env{{"TAVUN_HOST_SAMPLES", nullptr}, {"TAVUN_HOST_FRAME_TIMES", times.c_str()}};
    tavun_host_sample_start();
    testing::internal::CaptureStdout();
    tavun_host_sample_stop();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines_of(times).front(), "frame,cycles,host_nanoseconds");
    EXPECT_EQ(out.find("host sampler"), std::string::npos);
}

// Keeps the calling thread busy for a while so that the live sampler has something to interrupt.
void spin_for(std::chrono::milliseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    volatile std::uint64_t n = 0;
    while (std::chrono::steady_clock::now() < end) n = n + 1;
}

TEST(HostSampler, LiveSamplingOfTheCallingThreadEachRun) {
    TempFolder dir;
    hs::clear();
    std::size_t earlier = 0;
    for (int run = 0; run < 2; ++run) {
        const std::string samples = (dir.path() / ("live" + std::to_string(run) + ".csv")).string();
        ScopedEnv env{{"TAVUN_HOST_SAMPLES", samples.c_str()}, {"TAVUN_HOST_FRAME_TIMES", nullptr}};
        tavun_host_sample_start();
        spin_for(std::chrono::milliseconds(60));
        testing::internal::CaptureStdout();
        tavun_host_sample_stop();
        testing::internal::GetCapturedStdout();
        const auto s = lines_of(samples);
        if (s.empty()) GTEST_SKIP() << "no sample reached this thread (signals held back here)";
        ASSERT_GT(s.size(), earlier + 2) << "run " << run << ": a restarted sampler samples too";
        earlier = s.size();
        std::size_t in_module = 0;
        for (std::size_t i = 1; i < s.size(); ++i) in_module += s[i].find(",\"\"") == std::string::npos;
        EXPECT_GT(in_module, 0u) << "addresses of this program's code name their module: " << s[1] << s.back();
    }
}

}  // namespace
