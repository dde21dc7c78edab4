#include <gtest/gtest.h>

#include <vector>

#include "platform/audio_resampler.h"

namespace orvex::platform {
namespace {

std::vector<int16_t> ramp(size_t frames) {
  std::vector<int16_t> v(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    v[2 * i] = static_cast<int16_t>(i * 10);
    v[2 * i + 1] = static_cast<int16_t>(-static_cast<int>(i) * 10);
  }
  return v;
}

// Runs the resampler over the input in pieces of the given size, like a device pulling blocks.
std::vector<int16_t> resample_in_pieces(const std::vector<int16_t>& in, double step, size_t piece) {
  StereoResampler r;
  std::vector<int16_t> out;
  size_t read = 0;
  const size_t frames = in.size() / 2;
  std::vector<int16_t> buf(2 * piece);
  for (;;) {
    size_t consumed = 0;
    const size_t n = r.run(in.data() + 2 * read, frames - read, buf.data(), piece, step, consumed);
    read += consumed;
    out.insert(out.end(), buf.begin(), buf.begin() + 2 * n);
    if (n == 0) break;
  }
  return out;
}

TEST(StereoResamplerTest, StepOneCopiesExactly) {
  const auto in = ramp(1000);
  EXPECT_EQ(resample_in_pieces(in, 1.0, 64), in);
}

TEST(StereoResamplerTest, ResampledRampStaysOnTheLine) {
  struct Case {
    double step;
    size_t frames_out_min;
  };
  for (double step : {0.5, 0.75, 1.003, 1.5, 2.0}) {
    const auto in = ramp(1000);
    const auto out = resample_in_pieces(in, step, 37);
    ASSERT_FALSE(out.empty());
    // Output frame k sits at input position k * step; a ramp interpolates to 10 * position.
    for (size_t k = 0; k < out.size() / 2; ++k) {
      const double pos = k * step;
      ASSERT_NEAR(out[2 * k], 10 * pos, 1.0) << "step " << step << " frame " << k;
      ASSERT_NEAR(out[2 * k + 1], -10 * pos, 1.0) << "step " << step << " frame " << k;
    }
    EXPECT_NEAR(static_cast<double>(out.size() / 2), 1000 / step, 2.0) << "step " << step;
  }
}

TEST(StereoResamplerTest, PieceSizeDoesNotChangeTheOutput) {
  const auto in = ramp(5000);
  for (double step : {0.98, 1.005, 1.7}) {
    EXPECT_EQ(resample_in_pieces(in, step, 1), resample_in_pieces(in, step, 4096)) << step;
  }
}

TEST(StereoResamplerTest, ConsumedFramesAreReportedAndSkippedAcrossCalls) {
  StereoResampler r;
  const auto in = ramp(10);
  int16_t out[8];
  size_t consumed = 0;
  // Step 4 from 3 frames: one output frame (frame 0), then the position jumps past the input.
  EXPECT_EQ(r.run(in.data(), 3, out, 4, 4.0, consumed), 1u);
  EXPECT_EQ(consumed, 3u);
  // The next call starts one frame into the new input (position 4 of the stream).
  EXPECT_EQ(r.run(in.data() + 6, 7, out, 1, 4.0, consumed), 1u);
  EXPECT_EQ(out[0], in[8]);
  EXPECT_EQ(consumed, 5u);
}

}  // namespace
}  // namespace orvex::platform
