// Cost of the audio layer's resampler: time to produce one second of 44,100 Hz stereo output
// at the ratios the sink steers between.

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/audio_resampler.h"

int main() {
  using orvex::platform::StereoResampler;
  constexpr size_t kRate = 44100;
  constexpr size_t kSeconds = 20;
  constexpr size_t kPiece = 512;  // a device callback's worth
  std::vector<int16_t> input(2 * kRate * 2);
  for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<int16_t>((i * 7919) & 0x7fff);
  std::vector<int16_t> out(2 * kPiece);
  long long sink = 0;
  for (double step : {1.0, 0.98, 1.00125, 1.005}) {
    StereoResampler r;
    const auto t0 = std::chrono::steady_clock::now();
    size_t produced = 0;
    for (size_t s = 0; s < kSeconds; ++s) {
      size_t read = 0;
      size_t made = 0;
      while (made < kRate) {
        size_t consumed = 0;
        const size_t n = r.run(input.data() + 2 * read, input.size() / 2 - read, out.data(), kPiece,
                               step, consumed);
        read += consumed;
        made += n;
        sink += out[0];
        if (n == 0) break;
      }
      produced += made;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double audio_secs = static_cast<double>(produced) / kRate;
    std::printf("resampler step %.5f: %.1f us per second of audio (%.0fx real time)\n", step,
                secs / audio_secs * 1e6, audio_secs / secs);
  }
  std::printf("(checksum %lld)\n", sink);
  return 0;
}
