#pragma once

// Linear-interpolating resampler for interleaved stereo 16-bit frames. The step is the number
// of input frames consumed per output frame (input rate x speed / output rate); a step of exactly
// 1 copies the input unchanged. The fractional position carries over between calls, so a stream
// may be fed in pieces of any size.

#include <cstddef>
#include <cstdint>

namespace orvex::platform {

class StereoResampler {
 public:
  void reset();

  // Writes up to out_frames frames from in (in_frames frames). Returns the frames written and
  // sets consumed to the input frames that are no longer needed (they may be dropped). Stops
  // early when the input runs out.
  size_t run(const int16_t* in, size_t in_frames, int16_t* out, size_t out_frames, double step,
             size_t& consumed);

 private:
  double frac_ = 0.0;  // position between the first input frame and the next
  size_t skip_ = 0;    // input frames still to pass over before the next call's first frame
};

}  // namespace orvex::platform
