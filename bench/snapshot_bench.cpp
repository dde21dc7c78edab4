// Save and load times of the rollback state ring (0, 500 and all pages written between frames)
// and of a portable snapshot, against the 16.7 ms of a 60 Hz frame. A netplay rollback of 8
// frames costs one ring load plus 8 re-simulated frames, each with one ring save.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/full_machine.h"
#include "port/state/ring.h"
#include "port/state/snapshot.h"
#include "runtime/machine/system.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameUs = 1e6 / 60;

double us_since(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

using Machine = orvex::bench::FullMachine;

void ring(Machine& mc, unsigned pages) {
    constexpr int kFrames = 120;
    constexpr unsigned kSlots = 8;
    // Warm up: every slot saved once (the first save of a slot copies every page).
    for (unsigned s = 0; s < kSlots; ++s) tavun_ring_save(mc.m, s, kSlots);
    double save = 0, load = 0, save_max = 0, load_max = 0;
    for (int f = 0; f < kFrames; ++f) {
        mc.dirty(pages, static_cast<unsigned>(f));
        auto t = Clock::now();
        tavun_ring_save(mc.m, f % kSlots, kSlots);
        const double s = us_since(t);
        save += s, save_max = std::max(save_max, s);
    }
    for (int f = 0; f < kFrames; ++f) {
        tavun_ring_save(mc.m, 0, kSlots);
        mc.dirty(pages, static_cast<unsigned>(f));
        auto t = Clock::now();
        tavun_ring_load(mc.m, 0);
        const double l = us_since(t);
        load += l, load_max = std::max(load_max, l);
    }
    save /= kFrames, load /= kFrames;
    const double rollback8 = load + 8 * save;
    std::printf("  %4u pages/frame: save %8.1f us (max %8.1f), load %8.1f us (max %8.1f); "
                "rollback of 8 frames (1 load + 8 saves) %8.1f us = %5.1f%% of a frame\n",
                pages, save, save_max, load, load_max, rollback8, 100.0 * rollback8 / kFrameUs);
}

void portable(Machine& mc) {
    constexpr int kRuns = 10;
    std::vector<std::uint8_t> s;
    double save = 0, load = 0;
    for (int i = 0; i < kRuns; ++i) {
        auto t = Clock::now();
        tavun_state_save_portable(mc.m, s);
        save += us_since(t);
        t = Clock::now();
        tavun_state_load_portable(mc.m, s);
        load += us_since(t);
    }
    save /= kRuns, load /= kRuns;
    std::printf("  portable snapshot (%zu bytes): save %.0f us (%.1f%% of a frame), load %.0f us (%.1f%%), "
                "agreement hash %016llx\n",
                s.size(), save, 100 * save / kFrameUs, load, 100 * load / kFrameUs,
                static_cast<unsigned long long>(tavun_state_agree_hash(s)));
}

}  // namespace

int main() {
    Machine mc;
    std::printf("state ring (8 slots), frame budget %.1f ms:\n", kFrameUs / 1000);
    for (unsigned pages : {0u, 500u, tavun::state::kRingPages}) ring(mc, pages);
    portable(mc);
    tavun_ring_report();
    tavun::state::forget(mc.m);
    return 0;
}
