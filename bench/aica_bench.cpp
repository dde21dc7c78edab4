// Cost of one AICA sample tick with every channel playing (filters, LFOs, all source types) and a
// full 128-step DSP program, against the 22.68 us of guest time a tick stands for.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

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

    void w(u32 offset, u32 value) { aica->write(kAicaBase + offset, value, 2); }
};

void set_up(Bench& b) {
    u32 x = 1;
    for (u32 i = 0; i < 0x100000; ++i) {
        x = x * 1664525u + 1013904223u;
        b.memory.aram.get()[0x10000 + i] = static_cast<u8>(x >> 24);
    }
    b.w(0x2800, 0x000f);
    b.w(kRegRing, 0x6000 | 0x10);  // 64K-word ring at 0x8000
    for (u32 i = 0; i < 16; ++i) b.w(0x2000 + 4 * i, 0x0a00 | (i * 2));
    for (u32 j = 0; j < 128; ++j) {
        b.w(kDspCoef + 4 * j, 0x0800 + 37 * j);
        const u32 w0 = ((j * 5) & 0x7f) << 9 | 0x100 | ((j * 3) & 0x7f) << 1;
        const u32 w1 = 0x8000 | ((j % 4) << 13) | ((32 + j % 16) << 7) | ((j % 5 == 4) << 6) | (j % 32) << 1;
        const u32 w2 = ((j & 1) ? (j % 4 == 1 ? 0x2000 : 0x4000) : 0) | 0x1000 | (j % 16) << 8 |
                       ((j % 8 == 3) << 7) | ((j % 6 == 0) << 6) | ((j % 4) << 4) | ((j % 3 == 0) << 3) |
                       (j % 7 == 2 ? 4 : 0) | (j & 1);
        const u32 w3 = ((j % 64) << 9) | ((j % 2) << 8) | ((j % 3 == 1) << 7);
        b.w(kDspMpro + 16 * j, w0);
        b.w(kDspMpro + 16 * j + 4, w1);
        b.w(kDspMpro + 16 * j + 8, w2);
        b.w(kDspMpro + 16 * j + 12, w3);
    }
    for (u32 k = 0; k < 64; ++k) b.w(kDspMadrs + 4 * k, k * 611);

    for (u32 ch = 0; ch < 64; ++ch) {
        const u32 base = 0x80 * ch;
        const u32 format = ch % 5;
        const u32 sa = 0x10000 + ch * 0x4000;
        b.w(base + kChKey, (format == 4 ? 0x400 : format << 7) | 0x200 | (sa >> 16));
        b.w(base + kChSaLow, sa & 0xffff);
        b.w(base + kChLsa, 100);
        b.w(base + kChLea, 6000);
        b.w(base + kChAeg1, 0x0818 | (ch % 8) << 6);
        b.w(base + kChAeg2, 0x3c00 | (3u << 5) | 10);
        b.w(base + kChPitch, ((ch % 3) << 11) | (ch * 13 % 1024));
        b.w(base + kChLfo, (ch % 2 ? 0x8000 : 0) | (18u << 10) | ((ch % 4) << 8) | (4u << 5) | ((ch % 4) << 3) | 3);
        b.w(base + kChDsp, 0x00a0 | (ch % 16));
        b.w(base + kChDirect, 0x0d00 | (ch % 32));
        for (u32 i = 0; i < 5; ++i) b.w(base + kChFlv0 + 4 * i, 0x0400 + 0x300 * i);
        b.w(base + kChFeg1, 0x1408);
        b.w(base + kChFeg2, 0x0c06);
        b.w(base + kChTl, (ch % 4 == 3 ? 0x20 : 0) | 0x0a00 | (ch % 20));
        b.w(base + kChKey, (format == 4 ? 0x400 : format << 7) | 0x200 | (sa >> 16) | 0x4000);
    }
    b.w(kChKey, (0x200 | 1) | 0xc000);
}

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
    set_up(b);
    us_per_tick(b, 2000);  // warm up
    const u32 active = b.aica->mixer.active_channels();
    const double mixer_only = us_per_tick(b, kTicks);
    std::printf("aica tick, %u channels playing, %u-step DSP, ARM7 held: %.3f us per tick, "
                "real-time factor %.1f\n",
                active, 128u, mixer_only, kGuestUs / mixer_only);

    const u32 spin[] = {0xe2800001, 0xe2511001, 0xeafffffc};  // add r0,#1; subs r1,#1; b loop
    std::memcpy(b.memory.aram.get(), spin, sizeof spin);
    b.w(kRegArmReset, 0);
    const double with_arm = us_per_tick(b, kTicks);
    std::printf("aica tick with the ARM7 running: %.3f us per tick, real-time factor %.1f "
                "(real time needs under %.2f us)\n",
                with_arm, kGuestUs / with_arm, kGuestUs);
    std::printf("dsp runs %s, %u channels still playing\n", b.aica->mixer.dsp.stopped ? "stopped" : "every tick",
                b.aica->mixer.active_channels());
    return 0;
}
