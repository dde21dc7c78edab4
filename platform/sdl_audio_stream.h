#pragma once

// An audio stream on the SDL library's callback device: the main thread appends input frames to
// a queue, the device thread pulls them through the resampler at the stream's frequency ratio and
// plays silence when the queue runs dry.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_resampler.h"

namespace orvex::platform {

class SdlAudioStream {
 public:
  ~SdlAudioStream();

  // Opens the default playback device, paused, for stereo 16-bit input at rate. False with
  // error set when the device cannot be opened.
  bool open(int rate, std::string& error);
  void close();

  bool put(const void* data, int bytes);
  int queued_bytes();
  bool pause();
  bool resume();
  bool set_ratio(float ratio);
  int device_rate() const { return device_rate_; }

 private:
  static void callback(void* self, uint8_t* out, int bytes);
  void fill(int16_t* out, size_t frames);

  uint32_t device_ = 0;
  int rate_ = 0;
  int device_rate_ = 0;
  std::mutex mutex_;               // guards everything below against the device thread
  std::vector<int16_t> queue_;     // interleaved input frames
  size_t read_ = 0;                // first unconsumed frame in queue_
  double ratio_ = 1.0;
  StereoResampler resampler_;
};

}  // namespace orvex::platform
