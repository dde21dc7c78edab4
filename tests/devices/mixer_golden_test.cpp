// A long mixed stream over randomised channel settings and DSP programs (fixed seeds), reduced to
// one digest of every output sample and of the saved mixer state after each segment. The value was
// recorded before the mixer was tuned for speed: any later version must reproduce it exactly.

#include <gtest/gtest.h>

#include <random>

#include "tests/devices/aica_machine.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

struct Digest {
    u64 h = 0xcbf29ce484222325ull;
    void add(const void* data, size_t size) {
        const u8* p = static_cast<const u8*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
};

// Raw generator words only: the distributions of the standard library differ between libraries.
struct Random {
    std::mt19937 gen;
    explicit Random(u32 seed) : gen(seed) {}
    u32 next() { return static_cast<u32>(gen()); }
    u32 below(u32 n) { return next() % n; }
};

void random_dsp(AicaMachine& m, Random& rnd) {
    m.write16(kRegRing, rnd.next() & 0x7fff);
    for (u32 j = 0; j < 128; ++j) {
        // A quarter of the steps are NOPs, so that runs of them (dropped or kept) occur.
        const bool nop = rnd.below(4) == 0;
        for (u32 w = 0; w < 4; ++w) m.write16(kDspMpro + 16 * j + 4 * w, nop ? 0 : rnd.next() & 0xffff);
        m.write16(kDspCoef + 4 * j, rnd.next() & 0xffff);
    }
    for (u32 k = 0; k < 64; ++k) m.write16(kDspMadrs + 4 * k, rnd.next() & 0xffff);
    for (u32 i = 0; i < 18; ++i) m.write16(0x2000 + 4 * i, rnd.next() & 0x0f1f);
}

// Every channel register random except KYONEX; most voices keyed on afterwards.
void random_channels(AicaMachine& m, Random& rnd) {
    for (u32 ch = 0; ch < Mixer::kChannels; ++ch) {
        for (u32 reg = kChSaLow; reg <= kChFeg2; reg += 4) {
            u32 v = rnd.next() & 0xffff;
            if (reg == kChPitch) v &= 0x7fff & ~(rnd.below(2) ? 0x4000u : 0u);  // mostly audible octaves
            if (reg == kChAeg1 && rnd.below(2)) v |= 0x1f;                        // often a quick attack
            m.chreg(ch, reg, v);
        }
        const u32 key = (rnd.next() & 0x07ff) | (rnd.below(8) ? 0x4000u : 0u);
        m.chreg(ch, kChKey, key);
    }
    m.chreg(0, kChKey, m.chreg(0, kChKey) | 0x8000);
}

// One register write of a random channel: a new value, a key off or a key on.
void random_poke(AicaMachine& m, Random& rnd) {
    const u32 ch = rnd.below(Mixer::kChannels);
    switch (rnd.below(4)) {
    case 0: key_off(m, ch); break;
    case 1: key_on(m, ch); break;
    default: m.chreg(ch, kChSaLow + 4 * rnd.below(17), rnd.next() & 0xffff); break;
    }
}

void add_state(Digest& d, AicaMachine& m) {
    d.add(&m.mixer().dsp, sizeof m.mixer().dsp);
    d.add(m.mixer().channels.get(), sizeof(Mixer::Channel) * Mixer::kChannels);
    d.add(&m.mixer().counters, sizeof m.mixer().counters);
    d.add(m.aica->regs.bytes, sizeof m.aica->regs.bytes);
}

u64 stream_digest(u32 seed) {
    AicaMachine m;
    Random rnd(seed);
    for (u32 i = 0; i < 0x200000; i += 4) {
        const u32 v = rnd.next();
        std::memcpy(m.aram() + i, &v, 4);
    }
    Digest d;
    constexpr u32 kSegments = 6, kSlices = 40, kSliceSamples = 200;
    for (u32 segment = 0; segment < kSegments; ++segment) {
        m.write16(kRegMaster, 0x000f | (segment == 3 ? 0x8000 : 0) | (segment == 4 ? 0x0100 : 0));
        random_dsp(m, rnd);
        random_channels(m, rnd);
        for (u32 slice = 0; slice < kSlices; ++slice) {
            // Some slices re-run as a rollback does: voices advance silently, the DSP is skipped.
            const bool rerun = segment % 2 == 1 && slice % 10 == 5;
            g_mixer_quiet = rerun;
            g_mixer_skip_dsp = rerun;
            m.ticks(kSliceSamples);
            g_mixer_quiet = 0;
            g_mixer_skip_dsp = 0;
            for (u32 p = rnd.below(6); p > 0; --p) random_poke(m, rnd);
        }
        d.add(m.samples.data(), m.samples.size() * sizeof m.samples[0]);
        m.samples.clear();
        add_state(d, m);
    }
    return d.h;
}

TEST(MixerGolden, LongRandomisedStreamKeepsItsDigest) {
    struct Case {
        u32 seed;
        u64 digest;
    };
    const Case cases[] = {
        {1, 0xfe4f71bd967a2e64ull},
        {20261217, 0xf39aa2469080ef83ull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stream_digest(c.seed), c.digest) << "seed " << c.seed << std::hex << " digest 0x"
                                                   << stream_digest(c.seed);
    }
}

}  // namespace
}  // namespace orvex::test
