// The audio sink on the SDL library's own drivers: the dummy driver (no sound card, real time)
// and the disk driver, whose output file lets the played samples be compared with the pushed
// ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/sink.h"
#include "platform/env.h"
#include "platform/sdl_platform.h"

namespace orvex::audio {
namespace {

// A recognisable, never-silent stereo signal.
int16_t signal_left(uint32_t i) { return static_cast<int16_t>(1 + (i * 37) % 20000); }
int16_t signal_right(uint32_t i) { return static_cast<int16_t>(-1 - static_cast<int>(i % 9000)); }

// Pushes frames at the pace the device drains them: never more than 4096 frames ahead.
void push_paced(Sink& sink, uint32_t frames) {
  for (uint32_t i = 0; i < frames; ++i) {
    sink.push(signal_left(i), signal_right(i));
    if (i % kSinkBlockFrames == kSinkBlockFrames - 1) {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!sink.paused && sink.queued_samples() > 4096 &&
             std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }
}

// Between two frames the resampler keeps the last frame until its neighbour arrives.
bool wait_until_drained(Sink& sink) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sink.queued_samples() > 1) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The last callback's buffer still has to reach the driver.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return true;
}

TEST(SinkSdlTest, DummyDriverPlaysInRealTime) {
  ASSERT_TRUE(platform::env_set("SDL_AUDIODRIVER", "dummy"));
  Sink sink;
  ASSERT_TRUE(sink.open(44100)) << sink.error;
  push_paced(sink, 44100 / 2);
  EXPECT_EQ(sink.paused, 0);  // playing, the prebuffer was reached
  EXPECT_EQ(sink.underruns, 0u);
  EXPECT_EQ(sink.overfull_dropped, 0u);
  EXPECT_GT(sink.blocks, 40u);
  // The device thread consumes the queue.
  EXPECT_TRUE(wait_until_drained(sink));
  sink.close();
  platform::current().quit_subsystem(platform::kInitAudio);
}

TEST(SinkSdlTest, DiskDriverWritesThePushedSamples) {
  const std::string path = ::testing::TempDir() + "sink_disk_audio_" + std::to_string(::getpid()) + ".raw";
  std::remove(path.c_str());
  ASSERT_TRUE(platform::env_set("SDL_AUDIODRIVER", "disk"));
  ASSERT_TRUE(platform::env_set("SDL_DISKAUDIOFILE", path));
  ASSERT_TRUE(platform::env_set("TAVUN_AUDIO_DRC", "0"));  // ratio 1: an exact copy
  const uint32_t frames = 30000;
  {
    Sink sink;
    ASSERT_TRUE(sink.open(44100)) << sink.error;
    push_paced(sink, frames);
    sink.flush();
    EXPECT_EQ(sink.underruns, 0u);
    ASSERT_TRUE(wait_until_drained(sink));
    sink.close();
    platform::current().quit_subsystem(platform::kInitAudio);
  }
  platform::env_set("TAVUN_AUDIO_DRC", "");

  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> played(bytes.size() / 2);
  std::copy(bytes.begin(), bytes.begin() + played.size() * 2, reinterpret_cast<char*>(played.data()));
  // Silence while paused, then the signal, then silence again.
  size_t start = 0;
  while (start < played.size() && played[start] == 0) ++start;
  ASSERT_LT(start, played.size()) << "nothing but silence";
  ASSERT_EQ(start % 2, 0u);
  ASSERT_GE(played.size() - start, 2u * frames);
  for (uint32_t i = 0; i < frames; ++i) {
    ASSERT_EQ(played[start + 2 * i], signal_left(i)) << "frame " << i;
    ASSERT_EQ(played[start + 2 * i + 1], signal_right(i)) << "frame " << i;
  }
  for (size_t j = start + 2 * frames; j < played.size(); ++j) ASSERT_EQ(played[j], 0);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace orvex::audio
