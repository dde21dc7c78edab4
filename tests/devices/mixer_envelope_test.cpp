// Envelopes, key scaling, the filter with its envelope, the LFO forms, send levels and the master
// stage, checked against values computed here from the formulas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "devices/mixer_tables.h"
#include "tests/devices/aica_machine.h"
#include "tests/devices/mixer_reference.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

constexpr u32 kSa = 0x1000;

// A square-ish test tone of `n` samples.
void fill_tone(AicaMachine& m, u32 n) {
    for (u32 i = 0; i < n; ++i) {
        const s16 v = static_cast<s16>(((i / 7) & 1) ? 12000 - 37 * (i % 50) : -9000 + 53 * (i % 40));
        m.put16(kSa + 2 * i, v);
    }
}

u32 eff_rate(u32 rate, u32 krs, u32 oct, u32 fns) {
    u32 r = 2 * rate;
    if (krs != 15) {
        const u32 k = 2 * (krs + (oct ^ 8));
        r = r + std::max<u32>(k, 16) - 16 + ((fns >> 9) & 1);
    }
    return std::min<u32>(r, 63);
}

TEST(MixerEnvelope, EffectiveRateWithKeyScaling) {
    struct Case {
        u32 rate, krs, oct, fns;
    };
    const Case cases[] = {
        {10, 15, 3, 0x3ff},  // KRS 15: no scaling
        {10, 0, 0, 0},       // k = 16: unchanged
        {10, 0, 0, 0x200},   // FNS bit 9 adds one
        {10, 1, 2, 0},       // k = 22: +6
        {0, 15, 7, 0},       // a zero rate stays zero without scaling
        {0, 4, 7, 0x200},    // ... and rises with it
        {31, 14, 7, 0x3ff},  // capped at 63
        {8, 0, 8, 0},        // negative octave: k below 16 adds nothing
    };
    for (const Case& c : cases) {
        AicaMachine m;
        m.chreg(0, kChAeg2, (c.krs << 10) | c.rate);
        m.chreg(0, kChPitch, (c.oct << 11) | c.fns);
        m.chreg(0, kChAeg1, (c.rate << 11) | (c.rate << 6) | c.rate);
        const u32 e = eff_rate(c.rate, c.krs, c.oct, c.fns);
        const Mixer::Channel& ch = m.channel(0);
        SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " krs " << c.krs << " oct " << c.oct);
        EXPECT_EQ(ch.attack_rate, kAegAttackSps[e]);
        EXPECT_EQ(ch.decay1_rate, kAegDsrSps[e]);
        EXPECT_EQ(ch.decay2_rate, kAegDsrSps[e]);
        EXPECT_EQ(ch.release_rate, kAegDsrSps[e]);
    }
}

TEST(MixerEnvelope, AttackCurveAndOutputAttenuation) {
    AicaMachine m;
    fill_tone(m, 600);
    m.write16(0x2800, 0x000f);
    VoiceSetup v;
    v.aeg1 = 24;  // AR 24: effective 48
    v.lea = 600;
    setup_voice(m, 0, v);
    key_on(m, 0);
    RefVoice ref;
    ref.mem = m.aram();
    ref.sa = kSa;
    ref.lea = 600;
    ref.start();

    const s64 divisor = kAegAttackSps[48];
    s64 level = 640 << 16;
    u32 state = 0;
    m.ticks(400);
    for (int i = 0; i < 400; ++i) {
        const s32 x = ref.interp();
        const s32 expected = static_cast<s32>((s64{x} * ref_tl(static_cast<u32>(level >> 18))) >> 19);
        ASSERT_EQ(m.samples[i].first, expected) << "tick " << i;
        ref.advance();
        if (state == 0) {
            level = level - level * 65536 / divisor - 1;
            if (level <= 0xffff) {
                level = 0;
                state = 1;
            }
        } else if (state == 1) {
            state = 2;  // DL 0
        }
    }
    EXPECT_EQ(state, 2u);  // the curve reached the top within the run
    EXPECT_EQ(m.channel(0).aeg_level, level);
}

TEST(MixerEnvelope, AttackRateZeroFreezesOneCrawls31IsInstant) {
    for (const u32 ar : {0u, 1u, 31u}) {
        AicaMachine m;
        VoiceSetup v;
        v.aeg1 = ar;
        setup_voice(m, 0, v);
        key_on(m, 0);
        m.ticks(1000);
        const Mixer::Channel& c = m.channel(0);
        if (ar == 31) {
            EXPECT_EQ(c.aeg_level, 0);
            EXPECT_NE(c.aeg_state, kAegAttack);
        } else if (ar == 0) {
            EXPECT_EQ(c.aeg_state, kAegAttack);
            EXPECT_EQ(c.aeg_level, 640 << 16);
        } else {
            // Effective rate 2: a tiny step per tick, still in attack after 1000 ticks.
            s64 level = 640 << 16;
            for (int i = 0; i < 1000; ++i) level = level - level * 65536 / kAegAttackSps[2] - 1;
            EXPECT_EQ(c.aeg_state, kAegAttack);
            EXPECT_EQ(c.aeg_level, level);
        }
    }
}

TEST(MixerEnvelope, DecaysReachDecayLevelThenFullAttenuation) {
    AicaMachine m;
    VoiceSetup v;
    v.aeg1 = (31u << 11) | (16u << 6) | 31u;  // D2R 31, D1R 16, AR 31
    v.aeg2 = 0x3c00 | (4u << 5) | 31u;        // KRS 15, DL 4 (level 128)
    v.loop = true;
    setup_voice(m, 0, v);
    key_on(m, 0);
    const Mixer::Channel& c = m.channel(0);
    m.ticks(1);  // attack done
    ASSERT_EQ(c.aeg_state, kAegDecay1);
    const s32 d1 = static_cast<s32>(kAegDsrSps[32]);
    const s32 d2 = static_cast<s32>(kAegDsrSps[62]);
    const int decay1_ticks = (128 << 16) / d1 + ((128 << 16) % d1 ? 1 : 0);
    m.ticks(static_cast<u64>(decay1_ticks - 1));
    EXPECT_EQ(c.aeg_state, kAegDecay1);
    EXPECT_EQ(c.aeg_level, d1 * (decay1_ticks - 1));
    m.ticks(1);
    EXPECT_EQ(c.aeg_state, kAegDecay2);
    const s32 at_decay2 = d1 * decay1_ticks;
    const int decay2_ticks = (kAegSilent - at_decay2 + d2 - 1) / d2;
    m.ticks(static_cast<u64>(decay2_ticks - 1));
    EXPECT_EQ(c.aeg_level, at_decay2 + d2 * (decay2_ticks - 1));
    m.ticks(1);
    // Decay 2 ends at full attenuation: KYONB cleared, still playing until the next tick.
    EXPECT_EQ(c.aeg_level, kAegSilent);
    EXPECT_EQ(c.aeg_state, kAegRelease);
    EXPECT_EQ(m.chreg(0, kChKey) & 0x4000, 0);
    EXPECT_EQ(c.playing, 1);
    m.ticks(1);
    EXPECT_EQ(c.playing, 0);
    EXPECT_EQ(c.position, 0u);
}

TEST(MixerEnvelope, ReleaseEndsAtFullAttenuation) {
    AicaMachine m;
    VoiceSetup v;
    v.aeg2 = 0x3c00 | 20u;  // RR 20: effective 40
    v.loop = true;
    setup_voice(m, 0, v);
    key_on(m, 0);
    m.ticks(3);
    key_off(m, 0);
    const s32 rate = static_cast<s32>(kAegDsrSps[40]);
    const int ticks = (kAegSilent + rate - 1) / rate;
    m.ticks(static_cast<u64>(ticks - 1));
    EXPECT_EQ(m.channel(0).aeg_level, rate * (ticks - 1));
    EXPECT_EQ(m.channel(0).playing, 1);
    m.ticks(1);
    EXPECT_EQ(m.channel(0).playing, 0);
    EXPECT_EQ(m.channel(0).aeg_level, kAegSilent);
}

TEST(MixerEnvelope, LoopStartLinkHoldsTheAttackUntilLsa) {
    AicaMachine m;
    VoiceSetup v;
    v.aeg2 = 0x4000 | 0x3c00 | 31u;  // LPSLNK
    v.lsa = 6;
    v.lea = 100;
    setup_voice(m, 0, v);
    key_on(m, 0);
    m.ticks(5);
    EXPECT_EQ(m.channel(0).aeg_state, kAegAttack);
    EXPECT_EQ(m.channel(0).aeg_level, 0);
    m.ticks(1);  // the position reaches LSA
    EXPECT_EQ(m.channel(0).aeg_state, kAegDecay1);
}

// The filter as the formulas give it.
struct RefFilter {
    u32 cutoff = 0;
    s32 q = 0;
    s64 y1 = 0, y2 = 0, rem = 0;
    s32 run(s32 x) {
        const s64 mant = (cutoff >> 16) & 0x1ff, ex = cutoff >> 25, m = mant + 512;
        const s64 e = (m << ex) << 5;
        const s64 h = (((mant + 511) >> 3) * (m << (2 * ex))) >> 17;
        const s64 f = q * e / 4096;
        const s64 a1 = (s64{1} << 31) - h - e - f, a2 = f + e - (s64{1} << 30);
        const s64 acc = a1 * y1 + a2 * y2 - (h * x + (cutoff >= 0x2000000 ? rem : 0));
        rem = static_cast<s32>(-(acc & 0x3fffffff));
        y2 = y1;
        y1 = std::clamp<s64>(acc >> 30, -0x80000, 0x7ffff);
        return static_cast<s32>(y1);
    }
};

TEST(MixerEnvelope, FilterWithItsEnvelopeMatchesTheFormulas) {
    AicaMachine m;
    fill_tone(m, 3000);
    m.write16(0x2800, 0x000f);
    VoiceSetup v;
    v.lea = 3000;
    v.tl = 0x0008;  // TL 0, filter on, Q 8
    const u32 flv[5] = {0x0400, 0x1200, 0x0c00, 0x0a00, 0x0100};
    std::copy(flv, flv + 5, v.flv);
    v.feg1 = (31u << 8) | 28u;  // FAR 31, FD1R 28
    v.feg2 = (20u << 8) | 25u;  // FD2R 20, FRR 25
    v.aeg2 = 0x3c00 | 10u;      // a slow release keeps the channel playing to the end
    setup_voice(m, 0, v);
    key_on(m, 0);
    ASSERT_EQ(m.channel(0).filter_on, 1);

    RefVoice ref;
    ref.mem = m.aram();
    ref.sa = kSa;
    ref.lea = 3000;
    ref.start();
    RefFilter filter;
    filter.q = kQTable[8];
    filter.cutoff = flv[0] << 16;
    const u32 rates[4] = {kAegDsrSps[62], kAegDsrSps[56], kAegDsrSps[40], kAegDsrSps[50]};
    u32 feg_state = 0;
    const int ticks = 2500;
    m.ticks(1500);
    key_off(m, 0);  // the filter envelope moves to its release target
    m.ticks(ticks - 1500);
    for (int i = 0; i < ticks; ++i) {
        if (i == 1500) feg_state = 3;
        const s32 y = filter.run(ref.interp());
        const s32 expected = static_cast<s32>((s64{y} * ref_tl(i == 0 ? 160 : 0)) >> 19);
        if (i < 1500) {
            ASSERT_EQ(m.samples[i].first, expected) << "tick " << i;
        }
        ref.advance();
        const u32 target = flv[feg_state + 1] << 16;
        if (filter.cutoff == target) {
            if (feg_state < 2) ++feg_state;
        } else if (filter.cutoff < target) {
            filter.cutoff = std::min(filter.cutoff + rates[feg_state], target);
        } else {
            filter.cutoff = filter.cutoff - target > rates[feg_state] ? filter.cutoff - rates[feg_state] : target;
        }
    }
    EXPECT_EQ(m.channel(0).cutoff, filter.cutoff);
    EXPECT_EQ(m.channel(0).feg_state, 3u);
}

TEST(MixerEnvelope, FilterSwitchesOffOnlyWhenItWouldChangeNothing) {
    struct Case {
        const char* name;
        u32 tl;
        u32 flv;
        bool on;
    };
    const Case cases[] = {
        {"LPOFF", 0x0028, 0x0100, false},
        {"fully open, Q 4", 0x0004, 0x1fff, false},
        {"bits 3-12 set, Q 4", 0x0004, 0x1ff8, false},
        {"not fully open, Q 4", 0x0004, 0x1ff0, true},
        {"fully open, Q 5", 0x0005, 0x1fff, true},
    };
    for (const Case& c : cases) {
        AicaMachine m;
        for (u32 i = 0; i < 5; ++i) m.chreg(0, kChFlv0 + 4 * i, c.flv);
        m.chreg(0, kChTl, c.tl);
        EXPECT_EQ(m.channel(0).filter_on != 0, c.on) << c.name;
    }
}

TEST(MixerEnvelope, FilterOutputIsClamped) {
    Mixer::Channel c{};
    c.cutoff = 0x01000000;
    c.q_term = kQTable[0];
    c.filter_y1 = 0x7ffff;
    c.filter_y2 = -0x80000;
    EXPECT_EQ(c.filter(0x7ffff), 0x7ffff);
    c.filter_y1 = -0x80000;
    c.filter_y2 = 0x7ffff;
    EXPECT_EQ(c.filter(-0x80000), -0x80000);
}

TEST(MixerEnvelope, FilterRemainderCarriesOnlyFromCutoff0x2000000Up) {
    // One step from y1 = 1, y2 = 0, x = 0 with Q 4 (q_term 0, so f = 0) and a carried remainder
    // of -32768; h is 0 at both cutoffs.
    //   cutoff 0x2000000: ex 1, e = (512 << 1) << 5 = 32768, a1 = 2^31 - 32768; the remainder
    //     counts: acc = 2^31 - 32768 + 32768 = 2^31, so y = 2 and the new remainder is 0.
    //   cutoff 0x1ff0000: ex 0, e = 1023 << 5 = 32736, a1 = 2^31 - 32736; no remainder:
    //     acc = 2^31 - 32736, so y = 1 and the new remainder is -(acc & 0x3fffffff) = -0x3fff8020.
    const struct {
        u32 cutoff;
        s32 y;
        s32 remainder;
    } cases[] = {
        {0x2000000, 2, 0},
        {0x1ff0000, 1, -0x3fff8020},
    };
    for (const auto& c : cases) {
        Mixer::Channel ch{};
        ch.cutoff = c.cutoff;
        ch.q_term = kQTable[4];
        ch.filter_y1 = 1;
        ch.filter_y2 = 0;
        ch.filter_remainder = -32768;
        EXPECT_EQ(ch.filter(0), c.y) << std::hex << c.cutoff;
        EXPECT_EQ(ch.filter_remainder, c.remainder) << std::hex << c.cutoff;
        EXPECT_EQ(ch.filter_y2, 1) << std::hex << c.cutoff;
    }
}

s32 plfo(u32 depth, u32 entry) {
    if (depth == 0) return 1024;
    if (depth == 4 && entry == 210) return 1035;
    const double swing = 231.0 * std::exp2(static_cast<double>(depth) - 7.0);
    return static_cast<s32>(std::floor(1024.0 * std::exp2((static_cast<double>(entry) - 128.0) * swing / 153600.0)));
}

TEST(MixerLfo, PeriodFromFrequency) {
    struct Case {
        u32 reg;
        s32 period;
    };
    const Case cases[] = {
        {0x0000, 1020},                 // LFOF 0
        {31u << 10, 1},                 // LFOF 31
        {0x0318, 1},                    // both waveforms noise
        {(10u << 10), 188},             // fl 2, fh 2
        {(5u << 10), (3 << 6) + 256 - 4},  // fl 1, fh 1
    };
    for (const Case& c : cases) {
        AicaMachine m;
        m.chreg(0, kChLfo, c.reg);
        EXPECT_EQ(m.channel(0).lfo.period, c.period) << std::hex << c.reg;
        EXPECT_EQ(m.channel(0).lfo.countdown, c.period);
    }
}

TEST(MixerLfo, AmplitudeAndPitchWaveforms) {
    const u32 fast = (31u << 10) | 0x8000;  // one phase step per tick, restarted
    for (u32 wave = 0; wave < 4; ++wave) {
        SCOPED_TRACE(wave);
        AicaMachine m;
        VoiceSetup v;
        v.loop = true;
        v.lfo = fast | (wave << 8) | (7u << 5) | (wave << 3) | 7u;  // depth 7, ALFOS 7
        setup_voice(m, 0, v);
        key_on(m, 0);
        const Mixer::Channel& c = m.channel(0);
        EXPECT_EQ(c.lfo.count, 0);
        for (u32 n = 1; n <= 300; ++n) {
            m.ticks(1);
            const u32 k = n & 0xff;
            const u32 triangle = k < 128 ? (k & 0x7f) * 2 : (255 - k) * 2;
            const u32 noise = (k * 109 + 57) & 0xff;
            const u32 amp[4] = {k, (k >> 7) * 255, triangle, noise};
            const u32 pitch[4] = {k, k < 128 ? 0u : 255u, triangle, noise};
            ASSERT_EQ(c.lfo.count, k);
            ASSERT_EQ(c.lfo.amplitude, amp[wave] >> 1) << "tick " << n;
            ASSERT_EQ(c.lfo.pitch_multiplier, plfo(7, pitch[wave])) << "tick " << n;
        }
    }
}

TEST(MixerLfo, RestartValuesAndDepths) {
    AicaMachine m;
    m.chreg(0, kChLfo, 0x8000 | 0x0300 | (7u << 5) | 0x18 | 5u);  // noise, ALFOS 5, PLFOS 7
    EXPECT_EQ(m.channel(0).lfo.amplitude, 57 >> 3);
    EXPECT_EQ(m.channel(0).lfo.pitch_multiplier, plfo(7, 57));
    EXPECT_EQ(m.chreg(0, kChLfo) & 0x8000, 0x8000);  // LFORE stays set
    m.chreg(0, kChLfo, 0x8000 | 0x0100 | (7u << 5));  // square: restart at entry 0
    EXPECT_EQ(m.channel(0).lfo.pitch_multiplier, 896);
    EXPECT_EQ(kPlfoScales[7][255], 1168);
    for (u32 d = 0; d < 8; ++d)
        for (u32 i = 0; i < 256; ++i) ASSERT_EQ(kPlfoScales[d][i], plfo(d, i)) << d << " " << i;
}

TEST(MixerLfo, PitchModulationMovesThePosition) {
    AicaMachine m;
    VoiceSetup v;
    v.loop = true;
    v.lfo = 0x8000 | (31u << 10) | 0x0100 | (7u << 5);  // square pitch LFO, depth 7, fastest
    setup_voice(m, 0, v);
    key_on(m, 0);
    m.ticks(200);
    // Ticks 0-127 advance by 896/1024 of a sample, 128-199 by 1168/1024.
    const u32 total = 128 * 896 + 72 * 1168;
    EXPECT_EQ(m.channel(0).position, total >> 10);
    EXPECT_EQ(m.channel(0).fraction, total & 1023);
}

TEST(MixerLfo, AmplitudeModulationAttenuatesTheOutput) {
    AicaMachine m;
    for (u32 i = 0; i < 400; ++i) m.put16(kSa + 2 * i, 20000);
    m.write16(0x2800, 0x000f);
    VoiceSetup v;
    v.lea = 400;
    v.lfo = 0x8000 | (31u << 10) | (1u << 3) | 7u;  // square amplitude LFO, shift 1
    setup_voice(m, 0, v);
    key_on(m, 0);
    m.ticks(200);
    const s32 x = 20000 * 16;
    for (int i = 1; i < 200; ++i) {
        const u32 a = i < 128 ? 0 : 127;
        ASSERT_EQ(m.samples[i].first, static_cast<s32>((s64{x} * ref_tl(a)) >> 19)) << i;
    }
}

TEST(MixerLevels, SendLevelsPanAndMasterStage) {
    struct Case {
        const char* name;
        u32 direct, tl, master;
        s32 left, right;  // from x = 8000 << 4 at full envelope
    };
    const s32 x = 8000 * 16;
    auto g = [&](u32 a) { return static_cast<s32>((s64{x} * ref_tl(std::min<u32>(a, 255))) >> 19); };
    const Case cases[] = {
        {"centre", 0x0f00, 0x0020, 0x000f, g(0), g(0)},
        {"pan full left", 0x0f1f, 0x0020, 0x000f, g(0), 0},
        {"pan full right", 0x0f0f, 0x0020, 0x000f, 0, g(0)},
        {"pan left 4", 0x0f04, 0x0020, 0x000f, g(32), g(0)},
        {"DISDL 13", 0x0d00, 0x0020, 0x000f, g(16), g(16)},
        {"DISDL 0 mutes", 0x0000, 0x0020, 0x000f, 0, 0},
        {"TL 40", 0x0f00, 0x2820, 0x000f, g(40), g(40)},
        {"VOFF ignores TL", 0x0f00, 0x2860, 0x000f, g(0), g(0)},
        {"MVOL 0", 0x0f00, 0x0020, 0x0000, 0, 0},
        {"MVOL 13", 0x0f00, 0x0020, 0x000d, g(0) / 2, g(0) / 2},
        {"DAC18B", 0x0f00, 0x0020, 0x010f, g(0) >> 2, g(0) >> 2},
        {"mono", 0x0f1f, 0x0020, 0x800f, g(0) >> 1, g(0) >> 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AicaMachine m;
        for (u32 i = 0; i < 64; ++i) m.put16(kSa + 2 * i, 8000);
        m.write16(0x2800, c.master);
        VoiceSetup v;
        v.lea = 64;
        v.direct = c.direct;
        v.tl = c.tl;
        setup_voice(m, 0, v);
        key_on(m, 0);
        m.ticks(3);
        EXPECT_EQ(m.samples[2].first, c.left);
        EXPECT_EQ(m.samples[2].second, c.right);
    }
}

TEST(MixerLevels, OutputClampsAndCountsNonZeroSamples) {
    AicaMachine m;
    for (u32 i = 0; i < 64; ++i) m.put16(kSa + 2 * i, 30000);
    m.write16(0x2800, 0x000f);
    VoiceSetup v;
    v.lea = 64;
    v.loop = true;
    for (u32 ch = 0; ch < 4; ++ch) setup_voice(m, ch, v);
    for (u32 ch = 0; ch < 4; ++ch) m.chreg(ch, kChKey, m.chreg(ch, kChKey) | 0x4000);
    m.chreg(0, kChKey, m.chreg(0, kChKey) | 0x8000);
    m.ticks(3);
    EXPECT_EQ(m.samples[2].first, 32767);
    EXPECT_EQ(m.mixer().counters.nonzero_samples, 3u);
}

}  // namespace
}  // namespace orvex::test
