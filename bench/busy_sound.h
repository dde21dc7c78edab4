#pragma once

// The sound block as busy as a game frame makes it: all 64 channels keyed on over every source
// type with filters, envelopes and LFOs, a full 128-step DSP program over a 64K-word ring, and
// (on request) the ARM7 spinning in a loop. Shared by the benchmarks that time the sound model.

#include <cstring>

#include "devices/aica.h"

namespace orvex::bench {

inline void busy_sound(aica::Aica& aica, u8* aram) {
    using namespace aica;
    auto w = [&](u32 offset, u32 value) { aica.write(kAicaBase + offset, value, 2); };
    u32 x = 1;
    for (u32 i = 0; i < 0x100000; ++i) {
        x = x * 1664525u + 1013904223u;
        aram[0x10000 + i] = static_cast<u8>(x >> 24);
    }
    w(0x2800, 0x000f);
    w(kRegRing, 0x6000 | 0x10);  // 64K-word ring at 0x8000
    for (u32 i = 0; i < 16; ++i) w(0x2000 + 4 * i, 0x0a00 | (i * 2));
    for (u32 j = 0; j < 128; ++j) {
        w(kDspCoef + 4 * j, 0x0800 + 37 * j);
        const u32 w0 = ((j * 5) & 0x7f) << 9 | 0x100 | ((j * 3) & 0x7f) << 1;
        const u32 w1 = 0x8000 | ((j % 4) << 13) | ((32 + j % 16) << 7) | ((j % 5 == 4) << 6) | (j % 32) << 1;
        const u32 w2 = ((j & 1) ? (j % 4 == 1 ? 0x2000 : 0x4000) : 0) | 0x1000 | (j % 16) << 8 |
                       ((j % 8 == 3) << 7) | ((j % 6 == 0) << 6) | ((j % 4) << 4) | ((j % 3 == 0) << 3) |
                       (j % 7 == 2 ? 4 : 0) | (j & 1);
        const u32 w3 = ((j % 64) << 9) | ((j % 2) << 8) | ((j % 3 == 1) << 7);
        w(kDspMpro + 16 * j, w0);
        w(kDspMpro + 16 * j + 4, w1);
        w(kDspMpro + 16 * j + 8, w2);
        w(kDspMpro + 16 * j + 12, w3);
    }
    for (u32 k = 0; k < 64; ++k) w(kDspMadrs + 4 * k, k * 611);

    for (u32 ch = 0; ch < 64; ++ch) {
        const u32 base = 0x80 * ch;
        const u32 format = ch % 5;
        const u32 sa = 0x10000 + ch * 0x4000;
        w(base + kChKey, (format == 4 ? 0x400 : format << 7) | 0x200 | (sa >> 16));
        w(base + kChSaLow, sa & 0xffff);
        w(base + kChLsa, 100);
        w(base + kChLea, 6000);
        w(base + kChAeg1, 0x0818 | (ch % 8) << 6);
        w(base + kChAeg2, 0x3c00 | (3u << 5) | 10);
        w(base + kChPitch, ((ch % 3) << 11) | (ch * 13 % 1024));
        w(base + kChLfo, (ch % 2 ? 0x8000 : 0) | (18u << 10) | ((ch % 4) << 8) | (4u << 5) | ((ch % 4) << 3) | 3);
        w(base + kChDsp, 0x00a0 | (ch % 16));
        w(base + kChDirect, 0x0d00 | (ch % 32));
        for (u32 i = 0; i < 5; ++i) w(base + kChFlv0 + 4 * i, 0x0400 + 0x300 * i);
        w(base + kChFeg1, 0x1408);
        w(base + kChFeg2, 0x0c06);
        w(base + kChTl, (ch % 4 == 3 ? 0x20 : 0) | 0x0a00 | (ch % 20));
        w(base + kChKey, (format == 4 ? 0x400 : format << 7) | 0x200 | (sa >> 16) | 0x4000);
    }
    w(kChKey, (0x200 | 1) | 0xc000);
}

// Releases the ARM7 from reset into a counting loop at address 0.
inline void spin_arm7(aica::Aica& aica, u8* aram) {
    const u32 spin[] = {0xe2800001, 0xe2511001, 0xeafffffc};  // add r0,#1; subs r1,#1; b loop
    std::memcpy(aram, spin, sizeof spin);
    aica.write(aica::kAicaBase + aica::kRegArmReset, 0, 2);
}

}  // namespace orvex::bench
