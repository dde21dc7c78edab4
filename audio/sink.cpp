#include "audio/sink.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/env.h"
#include "platform/sdl_platform.h"

namespace orvex::audio {

namespace {

// Blocks measured for the running statistics start this many blocks after playback starts.
constexpr uint64_t kSettleBlocks = 44;
constexpr uint64_t kGapMs = 250;
constexpr uint32_t kUnderrunFrames = 63;
constexpr size_t kUnderrunsNoted = 64;

// The queue trace is one file per process, opened at the first block.
struct QueueTrace {
  bool checked = false;
  FILE* file = nullptr;
};
QueueTrace g_queue_trace;

platform::Platform& desk() { return platform::current(); }

}  // namespace

Sink::~Sink() { close(); }

bool Sink::open(uint32_t sample_rate) {
  close();
  rate = sample_rate;
  if (!desk().init_subsystem(platform::kInitAudio)) {
    error = std::string("SDL_InitSubSystem(audio): ") + desk().get_error();
    return false;
  }
  stream = desk().open_audio_device_stream(static_cast<int>(sample_rate), 2);
  if (stream == nullptr) {
    error = std::string("SDL_OpenAudioDeviceStream: ") + desk().get_error();
    return false;
  }
  if (auto ms = platform::env_get("TAVUN_AUDIO_MS"); ms && !ms->empty()) {
    char* end = nullptr;
    const long value = std::strtol(ms->c_str(), &end, 10);
    if (end != ms->c_str() && value >= 10 && value <= 300) {
      prebuffer = static_cast<uint32_t>(static_cast<uint64_t>(sample_rate) * value / 1000);
    }
  }
  if (auto drc = platform::env_get("TAVUN_AUDIO_DRC"); drc && !drc->empty() && (*drc)[0] == '0') {
    rate_control = 0;
  }
  paused = 1;  // the device starts paused
  buffer.reserve(1024);
  return true;
}

void Sink::pause_device() {
  desk().pause_audio_stream_device(stream);
  paused = 1;
}

void Sink::set_stream_ratio(double value) {
  ratio = value;
  desk().set_audio_stream_frequency_ratio(stream, static_cast<float>(value));
}

void Sink::put_buffer() {
  const size_t bytes = buffer.size() * sizeof(int16_t);
  desk().put_audio_stream_data(stream, buffer.data(), static_cast<int>(bytes & ~size_t{1}));
  ++blocks;
  buffer.clear();
}

void Sink::push(int16_t left, int16_t right) {
  if (stream == nullptr) return;
  buffer.push_back(left);
  buffer.push_back(right);
  ++pushed;
  if (buffer.size() < 2 * kSinkBlockFrames) return;

  if (guard != kSinkGuard && guard_value == 0) {
    guard_value = guard;
    guard_frame = pushed;
  }
  if (held) {
    held_dropped += kSinkBlockFrames;
    buffer.clear();
    return;
  }
  const uint32_t q = queued_samples();
  if (q > overfull_limit) {
    overfull_dropped += kSinkBlockFrames;
    buffer.clear();
    return;
  }
  const uint64_t now = desk().get_ticks();
  if (!paused) {
    if (last_push_ms != 0 && now - last_push_ms > kGapMs) {
      blocks_since_start = 0;
      pause_device();
      set_stream_ratio(1.0);
    } else if (q <= kUnderrunFrames) {
      ++underruns;
      if (underrun_frames.size() < kUnderrunsNoted) underrun_frames.push_back(pushed);
      pause_device();
      set_stream_ratio(1.0);
    } else {
      min_queued = std::min(min_queued, q);
      if (blocks_since_start >= kSettleBlocks) min_queued_running = std::min(min_queued_running, q);
    }
    ++blocks_since_start;
  }
  last_push_ms = now;

  if (rate_control && !paused) {
    // A fuller queue plays up to 0.5 % faster, an emptier one up to 2 % slower.
    const double target = static_cast<double>(prebuffer) + kSinkBlockFrames;
    const double e = std::clamp((static_cast<double>(q) - target) / target * 0.05, -0.02, 0.005);
    set_stream_ratio(ratio + (1.0 + e - ratio) * 0.25);
    ratio_min = std::min(ratio_min, ratio);
    ratio_max = std::max(ratio_max, ratio);
    if (blocks_since_start >= kSettleBlocks) {
      ++measured_blocks;
      if (ratio < 0.999) ++slow_blocks_01;
      if (ratio < 0.995) ++slow_blocks_05;
      ratio_min_running = std::min(ratio_min_running, ratio);
    }
  }

  put_buffer();

  if (paused && queued_samples() >= prebuffer) {
    desk().resume_audio_stream_device(stream);
    paused = 0;
    blocks_since_start = 0;
  }
  trace_block();
}

void Sink::trace_block() {
  if (!g_queue_trace.checked) {
    g_queue_trace.checked = true;
    if (auto path = platform::env_get("TAVUN_AUDIO_QUEUE_TRACE"); path && !path->empty()) {
      g_queue_trace.file = std::fopen(path->c_str(), "w");
      if (g_queue_trace.file != nullptr) {
        std::fputs("block,queued_samples,pushed,dropped\n", g_queue_trace.file);
      }
    }
  }
  if (g_queue_trace.file == nullptr) return;
  std::fprintf(g_queue_trace.file, "%llu,%u,%llu,%llu\n", static_cast<unsigned long long>(blocks),
               queued_samples(), static_cast<unsigned long long>(pushed),
               static_cast<unsigned long long>(overfull_dropped));
  if ((blocks & 0xff) == 0) std::fflush(g_queue_trace.file);
}

void Sink::flush() {
  if (stream == nullptr || buffer.empty()) return;
  put_buffer();
}

void Sink::hold() {
  if (stream == nullptr || held) return;
  pause_device();
  held = 1;
  ++holds;
}

void Sink::release() {
  if (stream == nullptr || !held) return;
  held = 0;
  last_push_ms = 0;  // the hold is not a gap
  if (queued_samples() >= prebuffer) {
    desk().resume_audio_stream_device(stream);
    paused = 0;
  }
}

uint32_t Sink::queued_samples() const {
  if (stream == nullptr) return 0;
  const int bytes = desk().get_audio_stream_queued(stream);
  return bytes > 0 ? static_cast<uint32_t>(bytes) / 4 : 0;
}

void Sink::close() {
  if (stream != nullptr) {
    desk().destroy_audio_stream(stream);
    stream = nullptr;
  }
  buffer.clear();
}

}  // namespace orvex::audio
