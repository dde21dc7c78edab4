#include "platform/audio_resampler.h"

namespace orvex::platform {

void StereoResampler::reset() {
  frac_ = 0.0;
  skip_ = 0;
}

size_t StereoResampler::run(const int16_t* in, size_t in_frames, int16_t* out, size_t out_frames,
                            double step, size_t& consumed) {
  size_t i = skip_ < in_frames ? skip_ : in_frames;
  skip_ -= i;
  size_t written = 0;
  if (skip_ == 0) {
    while (written < out_frames && i < in_frames) {
      const int16_t* a = in + 2 * i;
      if (frac_ == 0.0) {
        out[2 * written] = a[0];
        out[2 * written + 1] = a[1];
      } else {
        if (i + 1 >= in_frames) break;  // the next frame is needed to interpolate
        const int16_t* b = a + 2;
        for (int c = 0; c < 2; ++c) {
          double v = a[c] + (b[c] - a[c]) * frac_;
          out[2 * written + c] = static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
        }
      }
      ++written;
      frac_ += step;
      size_t advance = static_cast<size_t>(frac_);
      frac_ -= static_cast<double>(advance);
      i += advance;
    }
  }
  if (i > in_frames) {
    skip_ += i - in_frames;
    i = in_frames;
  }
  consumed = i;
  return written;
}

}  // namespace orvex::platform
