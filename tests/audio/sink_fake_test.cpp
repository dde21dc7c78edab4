// The audio sink against the scripted desktop: the stream drains only as the test moves the
// clock, so prebuffering, underruns, gaps, holds and rate steering are exact.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "audio/sink.h"
#include "platform/env.h"
#include "platform/sdl_fake.h"

namespace orvex::audio {
namespace {

using platform::FakePlatform;

class SinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TAVUN_AUDIO_MS");
    unsetenv("TAVUN_AUDIO_DRC");
    fake().now_ns = 1'000'000'000;  // tick 0 would read as "no block yet"
  }
  void TearDown() override { sink.close(); }

  FakePlatform& fake() { return scope.fake; }
  FakePlatform::Stream& stream() { return *fake().stream(sink.stream); }

  void open() { ASSERT_TRUE(sink.open(44100)) << sink.error; }
  void push_frames(uint32_t n, int16_t value = 100) {
    for (uint32_t i = 0; i < n; ++i) sink.push(value, static_cast<int16_t>(-value));
  }
  void push_block() { push_frames(kSinkBlockFrames); }
  // Pushes one block with the stream holding exactly q frames when the block is judged.
  void push_block_at_queue(uint32_t q) {
    push_frames(kSinkBlockFrames - 1);
    stream().queued_frames = q;
    push_frames(1);
  }
  // Starts playback: fills the prebuffer without moving the clock.
  void start_playing() {
    while (sink.paused) push_block();
  }

  platform::FakePlatformScope scope;  // outlives the sink
  Sink sink;
};

TEST_F(SinkTest, OpenFailuresSetTheErrorAndLeaveASilentSink) {
  fake().failing_init = platform::kInitAudio;
  EXPECT_FALSE(sink.open(44100));
  EXPECT_EQ(sink.error, "SDL_InitSubSystem(audio): fake subsystem refused");

  fake().failing_init = 0;
  fake().fail_audio_open = true;
  EXPECT_FALSE(sink.open(44100));
  EXPECT_EQ(sink.error, "SDL_OpenAudioDeviceStream: fake audio device refused");

  // Every call on a sink without a stream does nothing.
  push_frames(2000);
  sink.flush();
  sink.hold();
  sink.release();
  EXPECT_EQ(sink.pushed, 0u);
  EXPECT_EQ(sink.blocks, 0u);
  EXPECT_EQ(sink.holds, 0u);
  EXPECT_EQ(sink.queued_samples(), 0u);
}

TEST_F(SinkTest, PrebufferSettingFromTheEnvironment) {
  struct Case {
    const char* value;
    uint32_t prebuffer;
  };
  const Case cases[] = {{"5", 2646},   {"400", 2646}, {"100", 4410}, {"10", 441},
                        {"300", 13230}, {"abc", 2646}, {"", 2646},    {"9", 2646}};
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::env_set("TAVUN_AUDIO_MS", c.value));
    Sink s;
    ASSERT_TRUE(s.open(44100));
    EXPECT_EQ(s.prebuffer, c.prebuffer) << "TAVUN_AUDIO_MS=" << c.value;
  }
}

TEST_F(SinkTest, RateControlSwitch) {
  ASSERT_TRUE(platform::env_set("TAVUN_AUDIO_DRC", "1"));
  {
    Sink s;
    ASSERT_TRUE(s.open(44100));
    EXPECT_EQ(s.rate_control, 1);
  }
  ASSERT_TRUE(platform::env_set("TAVUN_AUDIO_DRC", "0"));
  open();
  EXPECT_EQ(sink.rate_control, 0);
  start_playing();
  for (int i = 0; i < 20; ++i) push_block_at_queue(8000);
  EXPECT_EQ(sink.ratio, 1.0);
  EXPECT_TRUE(stream().ratios.empty());
}

TEST_F(SinkTest, PlaybackStartsOnceThePrebufferIsQueued) {
  open();
  EXPECT_TRUE(stream().paused);
  EXPECT_EQ(sink.paused, 1);
  // 2646 frames need six blocks (3072 frames).
  for (int i = 0; i < 5; ++i) push_block();
  EXPECT_EQ(sink.paused, 1);
  EXPECT_EQ(stream().resumes, 0);
  push_block();
  EXPECT_EQ(sink.paused, 0);
  EXPECT_EQ(stream().resumes, 1);
  EXPECT_EQ(sink.blocks, 6u);
  EXPECT_EQ(sink.blocks_since_start, 0u);
  EXPECT_EQ(sink.queued_samples(), 3072u);
  // The stream got exactly the pushed samples.
  ASSERT_EQ(stream().data.size(), 2u * 3072);
  EXPECT_EQ(stream().data[0], 100);
  EXPECT_EQ(stream().data[1], -100);
}

TEST_F(SinkTest, PartialBlockWaitsForFlush) {
  open();
  push_frames(513);
  EXPECT_EQ(sink.blocks, 1u);
  EXPECT_EQ(sink.buffer.size(), 2u);
  sink.flush();
  EXPECT_EQ(sink.blocks, 2u);
  EXPECT_TRUE(sink.buffer.empty());
  EXPECT_EQ(stream().data.size(), 2u * 513);
  sink.flush();  // nothing left: no block
  EXPECT_EQ(sink.blocks, 2u);
}

TEST_F(SinkTest, UnderrunAtSixtyThreeFramesPausesAndRebuffers) {
  open();
  start_playing();
  push_block_at_queue(64);  // still plays
  EXPECT_EQ(sink.underruns, 0u);
  EXPECT_EQ(sink.paused, 0);
  EXPECT_EQ(sink.min_queued, 64u);

  sink.ratio = 0.98;
  const int pauses = stream().pauses;
  push_block_at_queue(63);
  EXPECT_EQ(sink.underruns, 1u);
  ASSERT_EQ(sink.underrun_frames.size(), 1u);
  EXPECT_EQ(sink.underrun_frames[0], sink.pushed);
  EXPECT_EQ(stream().pauses, pauses + 1);
  EXPECT_EQ(sink.ratio, 1.0);
  EXPECT_EQ(stream().ratio, 1.0f);
  EXPECT_EQ(sink.paused, 1);
  // 575 frames queued now: rebuffering needs the prebuffer again.
  while (sink.paused) push_block();
  EXPECT_GE(sink.queued_samples(), sink.prebuffer);
}

TEST_F(SinkTest, OnlyTheFirstSixtyFourUnderrunsAreNoted) {
  open();
  for (int i = 0; i < 70; ++i) {
    start_playing();
    push_block_at_queue(0);
  }
  EXPECT_EQ(sink.underruns, 70u);
  EXPECT_EQ(sink.underrun_frames.size(), 64u);
}

TEST_F(SinkTest, GapOfMoreThan250MsPausesAndRebuffers) {
  open();
  start_playing();
  push_block();
  fake().now_ns += 250'000'000;  // exactly 250 ms: no gap
  push_block();
  EXPECT_EQ(sink.paused, 0);
  const uint64_t since = sink.blocks_since_start;
  EXPECT_EQ(since, 2u);

  sink.ratio = 1.004;
  fake().now_ns += 251'000'000;
  const int pauses = stream().pauses;
  push_block();
  EXPECT_EQ(stream().pauses, pauses + 1);
  EXPECT_EQ(sink.ratio, 1.0);
  EXPECT_EQ(sink.underruns, 0u);
  // The queue still holds the prebuffer, so the same block resumes playback.
  EXPECT_EQ(sink.paused, 0);
  EXPECT_EQ(sink.blocks_since_start, 0u);
}

TEST_F(SinkTest, HoldDropsBlocksAndReleaseIsNeverAGap) {
  open();
  start_playing();
  sink.hold();
  sink.hold();  // counted once
  EXPECT_EQ(sink.holds, 1u);
  EXPECT_TRUE(stream().paused);
  const uint64_t blocks = sink.blocks;
  push_block();
  push_block();
  EXPECT_EQ(sink.held_dropped, 1024u);
  EXPECT_EQ(sink.blocks, blocks);

  fake().now_ns += 5'000'000'000;  // a long mode change
  sink.release();
  EXPECT_EQ(sink.held, 0);
  EXPECT_EQ(sink.paused, 0);  // the queue still held the prebuffer
  EXPECT_FALSE(stream().paused);
  const int pauses = stream().pauses;
  push_block();
  EXPECT_EQ(stream().pauses, pauses);  // not taken for a gap
  EXPECT_EQ(sink.blocks, blocks + 1);
}

TEST_F(SinkTest, ReleaseWithAShortQueueResumesThroughPush) {
  open();
  start_playing();
  sink.hold();
  stream().queued_frames = 100;
  sink.release();
  EXPECT_EQ(sink.paused, 1);
  EXPECT_TRUE(stream().paused);
  while (sink.paused) push_block();
  EXPECT_FALSE(stream().paused);
}

TEST_F(SinkTest, OverfullQueueDropsWholeBlocks) {
  open();
  start_playing();
  push_block_at_queue(8192);  // at the limit: kept
  EXPECT_EQ(sink.overfull_dropped, 0u);
  const uint64_t blocks = sink.blocks;
  push_block_at_queue(8193);
  EXPECT_EQ(sink.overfull_dropped, 512u);
  EXPECT_EQ(sink.blocks, blocks);
  EXPECT_TRUE(sink.buffer.empty());
}

TEST_F(SinkTest, RatioSteeringSteps) {
  open();
  start_playing();
  const uint32_t target = sink.prebuffer + kSinkBlockFrames;

  sink.ratio = 0.99;
  push_block_at_queue(target);
  EXPECT_DOUBLE_EQ(sink.ratio, 0.9925);  // a quarter of the way back to 1.0
  EXPECT_FLOAT_EQ(stream().ratio, 0.9925f);

  sink.ratio = 1.0;
  push_block_at_queue(8000);
  EXPECT_DOUBLE_EQ(sink.ratio, 1.00125);
  for (int i = 0; i < 60; ++i) push_block_at_queue(8000);
  EXPECT_NEAR(sink.ratio, 1.005, 1e-6);
  EXPECT_LE(sink.ratio, 1.005);
  EXPECT_NEAR(sink.ratio_max, 1.005, 1e-6);

  // An empty-ish queue slows down by at most 2 %.
  for (int i = 0; i < 80; ++i) push_block_at_queue(100);
  EXPECT_NEAR(sink.ratio, 0.98, 1e-6);
  EXPECT_NEAR(sink.ratio_min, 0.98, 1e-6);
  EXPECT_GT(sink.slow_blocks_05, 0u);
  EXPECT_GT(sink.measured_blocks, 0u);
  EXPECT_NEAR(sink.ratio_min_running, 0.98, 1e-6);
}

TEST_F(SinkTest, RunningStatisticsSkipTheSettlingBlocks) {
  open();
  start_playing();
  for (int i = 0; i < 43; ++i) push_block_at_queue(5000);
  EXPECT_EQ(sink.measured_blocks, 0u);
  // The ratio is measured from the 44th block after the start; the queue minimum is judged
  // before the block is counted, so it starts one block later.
  push_block_at_queue(4500);
  EXPECT_EQ(sink.measured_blocks, 1u);
  EXPECT_EQ(sink.min_queued_running, 0xffffffffu);
  push_block_at_queue(4000);
  EXPECT_EQ(sink.measured_blocks, 2u);
  EXPECT_EQ(sink.min_queued_running, 4000u);
  EXPECT_EQ(sink.min_queued, 4000u);
}

// Closed loop: the guest produces exactly 44,100 frames per second of our clock, the card
// plays 0.3 % fast or slow. The steering holds the queue without underruns and settles the
// ratio near the drift.
TEST_F(SinkTest, SteeringHoldsTheQueueAgainstClockDrift) {
  for (double drift : {1.003, 0.997}) {
    Sink s;
    ASSERT_TRUE(s.open(44100));
    FakePlatform::Stream& st = *fake().stream(s.stream);
    st.clock_scale = drift;
    const uint64_t frame_ns = 1'000'000'000ull / 44100;
    uint64_t owed_ns = 0;
    for (int frame = 0; frame < 44100 * 30; ++frame) {
      s.push(1, 1);
      owed_ns += frame_ns;
      if (owed_ns >= 1'000'000) {  // move the clock a millisecond at a time
        fake().advance_ns(owed_ns);
        owed_ns = 0;
      }
    }
    EXPECT_EQ(s.underruns, 0u) << "drift " << drift;
    EXPECT_EQ(s.overfull_dropped, 0u) << "drift " << drift;
    EXPECT_NEAR(s.ratio * drift, 1.0, 0.002) << "drift " << drift;
    const double target = s.prebuffer + kSinkBlockFrames;
    EXPECT_NEAR(s.queued_samples(), target, target * 0.2) << "drift " << drift;
  }
}

TEST_F(SinkTest, WrongGuardIsRecordedOnce) {
  open();
  push_block();
  EXPECT_EQ(sink.guard_value, 0u);
  sink.guard = 0x1234;
  push_block();
  EXPECT_EQ(sink.guard_value, 0x1234u);
  EXPECT_EQ(sink.guard_frame, 1024u);
  sink.guard = 0x5678;
  push_block();
  EXPECT_EQ(sink.guard_value, 0x1234u);
}

// The queue trace file is opened once per process, so this runs in a fresh process.
TEST(SinkTraceTest, QueueTraceWritesOneLinePerBlock) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = ::testing::TempDir() + "sink_queue_trace.csv";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        platform::env_set("TAVUN_AUDIO_QUEUE_TRACE", path);
        platform::FakePlatformScope scope;
        scope.fake.now_ns = 1'000'000'000;
        {
          Sink s;
          if (!s.open(44100)) std::exit(2);
          for (int i = 0; i < 3 * 512; ++i) s.push(1, 1);
          s.hold();
          for (int i = 0; i < 512; ++i) s.push(1, 1);  // dropped: no line
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "block,queued_samples,pushed,dropped\n1,512,512,0\n2,1024,1024,0\n3,1536,1536,0\n");
}

}  // namespace
}  // namespace orvex::audio
