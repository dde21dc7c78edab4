#pragma once

// The audio sink: collects the sound processor's stereo 16-bit frames, hands them in blocks of
// 512 to an audio stream on the default playback device, keeps a prebuffer, pauses and
// rebuffers after an underrun or a gap, and steers the stream's frequency ratio so the queue
// stays near its target while guest time and the sound card's clock drift apart.
// Main thread only; the device thread pulls from the stream.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl_types.h"

namespace orvex::audio {

// The canary the session driver writes into Sink::guard before use.
inline constexpr uint64_t kSinkGuard = 0x6f72766578736e6bull;

inline constexpr uint32_t kSinkBlockFrames = 512;

struct Sink {
  uint64_t guard = kSinkGuard;
  uint64_t guard_value = 0;  // first wrong guard seen
  uint64_t guard_frame = 0;  // pushed count when it was seen
  uint64_t holds = 0;
  uint64_t held_dropped = 0;
  uint32_t overfull_limit = 8192;
  uint64_t pushed = 0;
  uint64_t overfull_dropped = 0;
  uint64_t blocks = 0;
  uint64_t underruns = 0;
  uint32_t min_queued = 0xffffffffu;
  uint32_t prebuffer = 2646;  // 60 ms at 44,100 Hz
  std::vector<uint64_t> underrun_frames;
  uint8_t rate_control = 1;
  double ratio = 1.0;
  double ratio_min = 1.0;
  double ratio_max = 1.0;
  uint64_t slow_blocks_01 = 0;
  uint64_t slow_blocks_05 = 0;
  uint64_t measured_blocks = 0;
  double ratio_min_running = 1.0;
  uint32_t min_queued_running = 0xffffffffu;
  uint64_t blocks_since_start = 0;
  platform::AudioStream* stream = nullptr;
  uint8_t paused = 1;
  uint8_t held = 0;
  uint64_t last_push_ms = 0;
  std::vector<int16_t> buffer;  // interleaved left, right
  uint32_t rate = 44100;
  std::string error;

  Sink() = default;
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  ~Sink();

  bool open(uint32_t sample_rate);
  void push(int16_t left, int16_t right);
  void flush();
  void hold();
  void release();
  uint32_t queued_samples() const;
  void close();

 private:
  void pause_device();
  void set_stream_ratio(double value);
  void put_buffer();
  void trace_block();
};

}  // namespace orvex::audio
