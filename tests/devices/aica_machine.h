#pragma once

// The sound block wired as the machine wires it: scheduler, interrupt controllers, memory map and
// the AICA mapped at 0x00700000, with helpers to program channels and run sample ticks.

#include <cstring>
#include <memory>
#include <vector>

#include "devices/aica.h"
#include "devices/holly_intc.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"

namespace orvex::test {

struct AicaMachine {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    mem::DcMemory memory;
    std::unique_ptr<aica::Aica> aica;
    std::vector<std::pair<s16, s16>> samples;  // everything the sample callback received

    AicaMachine() {
        aica = std::make_unique<aica::Aica>(scheduler, intc, memory);
        memory.map_mmio(aica::kAicaBase, aica::kAicaEnd, aica.get());
        aica->on_sample = [this](s16 l, s16 r) { samples.emplace_back(l, r); };
    }

    aica::Mixer& mixer() { return aica->mixer; }
    aica::Mixer::Channel& channel(u32 n) { return aica->mixer.channels[n]; }
    u8* aram() { return memory.aram.get(); }

    // SH-4 side accesses through the address map.
    u32 read16(u32 offset) { return memory.read16(aica::kAicaBase + offset); }
    u32 read32(u32 offset) { return memory.read32(aica::kAicaBase + offset); }
    u32 read8(u32 offset) { return memory.read8(aica::kAicaBase + offset); }
    void write16(u32 offset, u32 value) { memory.write16(aica::kAicaBase + offset, static_cast<u16>(value)); }
    void write32(u32 offset, u32 value) { memory.write32(aica::kAicaBase + offset, value); }
    void write8(u32 offset, u32 value) { memory.write8(aica::kAicaBase + offset, static_cast<u8>(value)); }

    void chreg(u32 ch, u32 reg, u32 value) { write16(0x80 * ch + reg, value); }
    u16 chreg(u32 ch, u32 reg) { return static_cast<u16>(read16(0x80 * ch + reg)); }

    // Runs n sample ticks of scheduler time.
    void ticks(u64 n) { scheduler.advance_to(scheduler.now + n * aica::kSampleCycles); }

    void put16(u32 address, s16 v) { std::memcpy(aram() + address, &v, 2); }
    u16 get16(u32 address) { u16 v; std::memcpy(&v, aram() + address, 2); return v; }
};

// Register values for a plain voice: instant attack, no key scaling, fastest release, filter off,
// full direct level centred, no DSP send.
struct VoiceSetup {
    u32 format = 0;       // PCMS, or 4 for noise
    u32 start = 0x1000;   // SA
    u32 lsa = 0, lea = 0xffff;
    bool loop = false;
    u32 pitch = 0;        // register 0x18
    u32 aeg1 = 0x001f;    // AR 31, D1R 0, D2R 0
    u32 aeg2 = 0x3c1f;    // KRS 15, DL 0, RR 31
    u32 lfo = 0;
    u32 dsp = 0;          // IMXL/ISEL
    u32 direct = 0x0f00;  // DISDL 15, DIPAN 0
    u32 tl = 0x0020;      // TL 0, LPOFF
    u32 flv[5] = {0, 0, 0, 0, 0};
    u32 feg1 = 0, feg2 = 0;
};

inline u16 key_word(const VoiceSetup& v) {
    u32 w = ((v.start >> 16) & 0x7f);
    if (v.format == 4) w |= 0x400;
    else w |= (v.format & 3) << 7;
    if (v.loop) w |= 0x200;
    return static_cast<u16>(w);
}

inline void setup_voice(AicaMachine& m, u32 ch, const VoiceSetup& v) {
    m.chreg(ch, aica::kChKey, key_word(v));
    m.chreg(ch, aica::kChSaLow, v.start & 0xffff);
    m.chreg(ch, aica::kChLsa, v.lsa);
    m.chreg(ch, aica::kChLea, v.lea);
    m.chreg(ch, aica::kChAeg2, v.aeg2);
    m.chreg(ch, aica::kChPitch, v.pitch);
    m.chreg(ch, aica::kChAeg1, v.aeg1);
    m.chreg(ch, aica::kChDsp, v.dsp);
    m.chreg(ch, aica::kChDirect, v.direct);
    for (u32 i = 0; i < 5; ++i) m.chreg(ch, aica::kChFlv0 + 4 * i, v.flv[i]);
    m.chreg(ch, aica::kChFeg1, v.feg1);
    m.chreg(ch, aica::kChFeg2, v.feg2);
    m.chreg(ch, aica::kChTl, v.tl);
    m.chreg(ch, aica::kChLfo, v.lfo);
}

// KYONB on the voice and KYONEX, which keys on every channel with KYONB set.
inline void key_on(AicaMachine& m, u32 ch) {
    m.chreg(ch, aica::kChKey, m.chreg(ch, aica::kChKey) | 0xc000);
}

inline void key_off(AicaMachine& m, u32 ch) {
    m.chreg(ch, aica::kChKey, (m.chreg(ch, aica::kChKey) & ~0x4000) | 0x8000);
}

}  // namespace orvex::test
