#pragma once

#include <cstdint>
#include <functional>

// The host sampling profiler and the frame-time log. TAVUN_HOST_SAMPLES: a side thread wakes every
// 2 to 4 ms (random) and samples the main thread's instruction pointer with the guest frame; the
// samples go to a CSV file with the module of each address. TAVUN_HOST_FRAME_TIMES: one CSV record
// per guest frame with its guest cycles and host time. Both files are written when the run ends.
void tavun_host_sample_start();
void tavun_host_sample_stop();
void tavun_host_sample_frame(std::uint64_t frame);
void tavun_host_frame_time(std::uint64_t frame, std::uint64_t cycles);

namespace tavun::host_sampler {

constexpr std::uint32_t kSeed = 0x6d2b79f5;
constexpr std::size_t kMaxSamples = 250000;
constexpr std::size_t kMaxFrameTimes = 1000000;

// One xorshift step of the interval state; the next wait in microseconds (2000 to 4000).
std::uint32_t next_interval(std::uint32_t& state);

// How the side thread waits and reaches the main thread; tests put a fake in place.
struct Backend {
    std::function<void(std::uint64_t microseconds)> wait;
    // Asks the main thread for a sample (which it records with record_sample); false on failure.
    std::function<bool()> interrupt;
    std::function<bool()> high_resolution;
};
// Replaces the back end (an empty one puts the system's back); returns the previous one.
Backend use_backend(Backend backend);
// Empties both lists, which otherwise hold everything since the process began (for tests).
void clear();
// Records a sample of the main thread; async-signal-safe (no allocation, no lock).
void record_sample(std::uint64_t instruction_pointer);

}  // namespace tavun::host_sampler
