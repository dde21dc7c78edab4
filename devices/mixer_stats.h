#pragma once

// Mixer statistics switched on by ORVEX_MIXER_STATS (read once, at the first mixer built) and
// printed to standard error at process exit.

#include <chrono>
#include <cstdio>

#include "runtime/memory.h"

namespace orvex::aica::mixer_stats {

struct Stats {
    u64 samples = 0;
    u64 enabled_calls = 0;  // playing-channel steps
    u64 dsp_runs = 0;
    u64 dsp_stopped = 0;
    u64 loop_ns = 0, dsp_ns = 0, other_ns = 0;
};

extern bool g_on;
extern Stats g_stats;

void init_once();
// The two report lines.
void print(std::FILE* out, const Stats& stats);

inline u64 now_ns() {
    return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

}  // namespace orvex::aica::mixer_stats
