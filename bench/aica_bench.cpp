// Cost of one AICA sample tick with every channel playing (filters, LFOs, all source types) and a
// full 128-step DSP program, against the 22.68 us of guest time a tick stands for.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/busy_sound.h"
#include "devices/aica.h"
#include "devices/holly_intc.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"

using namespace orvex;
using namespace orvex::aica;

namespace {

struct Bench {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    mem::DcMemory memory;
    std::unique_ptr<Aica> aica = std::make_unique<Aica>(scheduler, intc, memory);

};

double us_per_tick(Bench& b, u64 ticks) {
    const auto start = std::chrono::steady_clock::now();
    b.scheduler.advance_to(b.scheduler.now + ticks * kSampleCycles);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / static_cast<double>(ticks);
}

}  // namespace

int main() {
    constexpr double kGuestUs = 1e6 * kSampleCycles / 200e6;
    constexpr u64 kTicks = 200000;
    Bench b;
    bench::busy_sound(*b.aica, b.memory.aram.get());
    us_per_tick(b, 2000);  // warm up
    const u32 active = b.aica->mixer.active_channels();
    const double mixer_only = us_per_tick(b, kTicks);
    std::printf("aica tick, %u channels playing, %u-step DSP, ARM7 held: %.3f us per tick, "
                "real-time factor %.1f\n",
                active, 128u, mixer_only, kGuestUs / mixer_only);

    bench::spin_arm7(*b.aica, b.memory.aram.get());
    const double with_arm = us_per_tick(b, kTicks);
    std::printf("aica tick with the ARM7 running: %.3f us per tick, real-time factor %.1f "
                "(real time needs under %.2f us)\n",
                with_arm, kGuestUs / with_arm, kGuestUs);
    std::printf("dsp runs %s, %u channels still playing\n", b.aica->mixer.dsp.stopped ? "stopped" : "every tick",
                b.aica->mixer.active_channels());
    return 0;
}
