// The rollback frame budget of the whole machine: one synthetic guest frame with every device model
// busy as in a game frame (64 sound voices with envelopes and a full DSP program, the ARM7 in a
// loop, a 128 KiB tile-accelerator list and a render, a timer interrupt at 1 kHz, the vertical
// blank, four controllers polled over Maple), plus 500 pages written per frame for the game code.
// Prints each model's cost per guest frame and the cost of one 9-frame rollback (one ring load,
// then 8 frames each followed by a ring save) against 16.7 ms, as medians of several runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/busy_sound.h"
#include "bench/full_machine.h"
#include "devices/maple_devices.h"
#include "port/state/ring.h"
#include "port/state/snapshot.h"

namespace {

using namespace orvex;
using Clock = std::chrono::steady_clock;

constexpr double kHostFrameUs = 1e6 / 60;
constexpr double kRollbackTargetUs = 8000;  // half the host frame, the rest is the game's
constexpr double kSampleTargetUs = 1.0;     // sound model per sample, 64 voices and the DSP
constexpr u64 kFrameCycles = 200'000'000 / 60;
constexpr u32 kSamplesPerFrame = 735;
constexpr u32 kTaBlocks = 4096;  // 32-byte parameter blocks per frame
constexpr unsigned kGamePages = 500;
constexpr u32 kMapleTable = 0x0C000800;
constexpr u32 kMapleReceive = 0x0C001000;

double us_since(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Frame {
    bench::FullMachine mc;
    std::vector<u32> ta_list = std::vector<u32>(8 * kTaBlocks);
    unsigned number = 0;

    Frame() {
        bench::busy_sound(*mc.aica, mc.m.memory.aram.get());
        bench::spin_arm7(*mc.aica, mc.m.memory.aram.get());
        for (u32 port = 0; port < 4; ++port) mc.maple->attach(port, std::make_unique<maple::Controller>());
        // Maple table: one condition request per port, the last one flagged.
        std::vector<u32> table;
        for (u32 port = 0; port < 4; ++port) {
            table.insert(table.end(), {(port == 3 ? 0x80000000u : 0u) | port << 16 | 1u,
                                       kMapleReceive + 0x40 * port, 9u | (port << 6 | 0x20) << 8 | 1u << 24,
                                       maple::kFnController});
        }
        std::memcpy(mc.m.memory.ram.get() + (kMapleTable & 0xFFFFFF), table.data(), 4 * table.size());
        mc.m.memory.write32(maple::Bus::kMdstar, kMapleTable);
        mc.m.memory.write32(maple::Bus::kMden, 1);
        // Timer 0 underflows at 1 kHz (peripheral clock / 4) with its interrupt enabled.
        mc.m.memory.write32(sh4::Tmu::kChannelBase, 12500);
        mc.m.memory.write32(sh4::Tmu::kChannelBase + 4, 12500);
        mc.m.memory.write16(sh4::Tmu::kChannelBase + 8, sh4::Tmu::kTcrUnie);
        mc.m.memory.write8(sh4::Tmu::kTstr, 1);
        // Triangle strips: a polygon header every 64 blocks, the list ended now and then.
        for (u32 b = 0; b < kTaBlocks; ++b) {
            u32 pcw = 0xE0000000;
            if (b % 64 == 0) pcw = 0x80000000;
            if (b % 1024 == 1023) pcw = 0;
            ta_list[8 * b] = pcw;
            for (u32 k = 1; k < 8; ++k) ta_list[8 * b + k] = b * 8 + k;
        }
        mc.m.memory.qacr[0] = mc.m.memory.qacr[1] = 0x10;
    }

    void ta_and_render() {
        Memory& mem = mc.m.memory;
        mem.write32(pvr::Core::kTaListInit, 0x80000000);
        for (u32 b = 0; b < kTaBlocks; ++b) {
            const u32 sq = 0xE0000000 + 32 * (b & 1);
            for (u32 k = 0; k < 8; ++k) mem.sq_write32(sq + 4 * k, ta_list[8 * b + k]);
            mem.sq_flush(sq);
        }
        mem.write32(pvr::Core::kStartRender, 1);
    }
    void maple_poll() { mc.m.memory.write32(maple::Bus::kMdst, 1); }
    void advance() { mc.m.scheduler.advance_to(mc.m.scheduler.now + kFrameCycles); }
    void game_writes() { mc.dirty(kGamePages, number++); }

    void run() {
        ta_and_render();
        maple_poll();
        advance();
        game_writes();
    }
};

struct Costs {
    double ta = 0, maple = 0, arm = 0, sound = 0, aica_other = 0, events = 0, writes = 0, save = 0, load = 0;
};

// One frame timed part by part, with the sound block's own host timing on.
Costs frame_costs(Frame& f) {
    aica::Aica& a = *f.mc.aica;
    a.profiling = 1;
    a.arm_ns = a.mixer_ns = a.other_ns = 0;
    Costs c;
    auto t = Clock::now();
    f.ta_and_render();
    c.ta = us_since(t);
    t = Clock::now();
    f.maple_poll();
    c.maple = us_since(t);
    t = Clock::now();
    f.advance();
    const double advance = us_since(t);
    t = Clock::now();
    f.game_writes();
    c.writes = us_since(t);
    c.arm = a.arm_ns / 1e3;
    c.sound = a.mixer_ns / 1e3;
    c.aica_other = a.other_ns / 1e3;
    c.events = advance - c.arm - c.sound - c.aica_other;
    a.profiling = 0;
    t = Clock::now();
    tavun_ring_save(f.mc.m, 0, 8);
    c.save = us_since(t);
    t = Clock::now();
    tavun_ring_load(f.mc.m, 0);
    c.load = us_since(t);
    return c;
}

// With `as_netplay`, frames are re-run as the netplay session re-runs them: voices advance
// without sounding and the DSP is skipped.
double rollback_us(Frame& f, bool as_netplay) {
    aica::g_mixer_quiet = aica::g_mixer_skip_dsp = as_netplay;
    const auto t = Clock::now();
    tavun_ring_load(f.mc.m, 0);
    for (unsigned s = 1; s <= 8; ++s) {
        f.run();
        tavun_ring_save(f.mc.m, s % 8, 8);
    }
    const double took = us_since(t);
    aica::g_mixer_quiet = aica::g_mixer_skip_dsp = 0;
    return took;
}

void line(const char* what, double us) {
    std::printf("  %-44s %9.1f us per frame\n", what, us);
}

}  // namespace

int main() {
    constexpr int kRuns = 15;
    auto frame = std::make_unique<Frame>();
    Frame& f = *frame;
    for (unsigned s = 0; s < 8; ++s) {  // warm up: every ring slot saved once
        f.run();
        tavun_ring_save(f.mc.m, s, 8);
    }

    std::vector<Costs> runs(kRuns);
    for (Costs& c : runs) c = frame_costs(f);
    auto med = [&](double Costs::*field) {
        std::vector<double> v;
        for (const Costs& c : runs) v.push_back(c.*field);
        return median(v);
    };
    const Costs m{med(&Costs::ta), med(&Costs::maple), med(&Costs::arm), med(&Costs::sound),
                  med(&Costs::aica_other), med(&Costs::events), med(&Costs::writes), med(&Costs::save),
                  med(&Costs::load)};
    std::printf("guest frame, %u sound voices playing, DSP %s (medians of %d frames):\n",
                f.mc.aica->mixer.active_channels(), f.mc.aica->mixer.dsp.stopped ? "stopped" : "running",
                kRuns);
    line("TA list (128 KiB) and render start", m.ta);
    line("Maple poll start (4 controllers)", m.maple);
    line("ARM7 loop", m.arm);
    line("sound model (mixer and DSP)", m.sound);
    line("sound block timers and interrupts", m.aica_other);
    line("timers, vblank, Maple and render events", m.events);
    line("game writes (first store to 500 watched pages)", m.writes);
    line("ring save (500 pages written by the game)", m.save);
    line("ring load", m.load);
    const double per_sample = m.sound / kSamplesPerFrame;
    std::printf("sound model: %.3f us per sample = %.2f x the %.1f us target (%.1f x real time)\n",
                per_sample, per_sample / kSampleTargetUs, kSampleTargetUs, 1e6 / 44100 / per_sample);

    for (const bool as_netplay : {false, true}) {
        std::vector<double> rollbacks;
        for (int i = 0; i < kRuns; ++i) rollbacks.push_back(rollback_us(f, as_netplay));
        const double r = median(rollbacks);
        std::printf("9-frame rollback (load + 8 x (frame + save))%s, median of %d: %.0f us = %.1f%% of %.1f ms "
                    "= %.2f x the %.0f ms target\n",
                    as_netplay ? " re-run as netplay does (voices quiet, DSP skipped)" : "", kRuns, r,
                    100 * r / kHostFrameUs, kHostFrameUs / 1000, r / kRollbackTargetUs, kRollbackTargetUs / 1000);
    }
    std::printf("frames run %llu, renders %llu, maple transfers %llu\n",
                static_cast<unsigned long long>(f.mc.m.spg.frames()),
                static_cast<unsigned long long>(f.mc.pvr->state.renders),
                static_cast<unsigned long long>(f.mc.maple->state.transfers));
    tavun::state::forget(f.mc.m);
    return 0;
}
