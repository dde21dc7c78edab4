// Channel streams against the reference voice: every source type, pitches, looping and stream end,
// compared sample by sample; key execution and the monitor registers.

#include <gtest/gtest.h>

#include "devices/mixer_tables.h"
#include "tests/devices/aica_machine.h"
#include "tests/devices/mixer_reference.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

constexpr u32 kSa = 0x1000;

void fill_sound(AicaMachine& m, u32 seed) {
    u32 x = seed;
    for (u32 i = 0; i < 0x4000; ++i) {
        x = x * 1664525u + 1013904223u;
        m.aram()[kSa + i] = static_cast<u8>(x >> 24);
    }
}

struct StreamCase {
    const char* name;
    RefKind kind;
    u32 pitch;
    u32 lsa, lea;
    bool loop;
    int ticks;
};

TEST(MixerStream, EverySourceTypeMatchesTheReferenceSampleBySample) {
    const StreamCase cases[] = {
        {"pcm16 unity, ends at LEA", RefKind::Pcm16, 0x0000, 0, 40, false, 50},
        {"pcm16 octave up", RefKind::Pcm16, 1u << 11, 0, 200, false, 120},
        {"pcm16 octave down", RefKind::Pcm16, 15u << 11, 0, 40, false, 90},
        {"pcm16 fractional", RefKind::Pcm16, 0x0200, 0, 300, false, 220},
        {"pcm16 loop 10..20", RefKind::Pcm16, 0x0000, 10, 20, true, 80},
        {"pcm16 loop fast fractional", RefKind::Pcm16, (2u << 11) | 0x155, 3, 50, true, 200},
        {"pcm16 loop start above end ends", RefKind::Pcm16, 0x0000, 30, 20, true, 50},
        {"pcm8 unity loop", RefKind::Pcm8, 0x0000, 5, 60, true, 150},
        {"pcm8 quarter speed", RefKind::Pcm8, (14u << 11) | 0x80, 0, 30, false, 150},
        {"adpcm loop unity", RefKind::Adpcm, 0x0000, 16, 64, true, 200},
        {"adpcm loop half speed", RefKind::Adpcm, 15u << 11, 8, 40, true, 200},
        {"adpcm loop fast", RefKind::Adpcm, (1u << 11) | 0x3ff, 9, 70, true, 200},
        {"adpcm stream loop", RefKind::AdpcmStream, 0x0000, 16, 64, true, 200},
        {"adpcm stream fractional", RefKind::AdpcmStream, 0x0300, 6, 42, true, 300},
        {"adpcm stream ends", RefKind::AdpcmStream, 0x0000, 0, 30, false, 60},
        {"noise", RefKind::Noise, 0x0000, 0, 0xffff, true, 100},
        {"noise slow", RefKind::Noise, 15u << 11, 0, 0xffff, true, 100},
    };
    u32 seed = 1;
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        AicaMachine m;
        fill_sound(m, seed++);
        m.write16(0x2800, 0x000f);
        VoiceSetup v;
        v.format = static_cast<u32>(c.kind);
        v.start = kSa;
        v.lsa = c.lsa;
        v.lea = c.lea;
        v.loop = c.loop;
        v.pitch = c.pitch;
        const u32 ch = 17;
        setup_voice(m, ch, v);
        key_on(m, ch);

        RefVoice ref;
        ref.kind = c.kind;
        ref.mem = m.aram();
        ref.sa = kSa;
        ref.lsa = c.lsa;
        ref.lea = c.lea;
        ref.loop = c.loop;
        const u32 oct = (c.pitch >> 11) & 0xf;
        const u32 base = (c.pitch & 0x3ff) | 0x400;
        ref.step = oct < 8 ? base << oct : base >> (16 - oct);
        ref.start();

        m.ticks(static_cast<u64>(c.ticks));
        ASSERT_EQ(m.samples.size(), static_cast<size_t>(c.ticks));
        for (int i = 0; i < c.ticks; ++i) {
            const s32 expected = ref.tick();
            ASSERT_EQ(m.samples[i].first, expected) << "tick " << i;
            ASSERT_EQ(m.samples[i].second, expected) << "tick " << i;
        }
        const Mixer::Channel& got = m.channel(ch);
        EXPECT_EQ(got.playing != 0, ref.playing);
        EXPECT_EQ(got.loop_passed != 0, ref.lp);
        EXPECT_EQ(got.position, ref.pos);
        if (!ref.playing) {
            EXPECT_EQ(m.chreg(ch, kChKey) & 0x4000, 0);  // KYONB cleared at the end
        }
    }
}

TEST(MixerStream, PitchSetsSourceSamplesPerTick) {
    struct Case {
        u32 pitch;
        u32 step;
    };
    const Case cases[] = {{0x0000, 1024}, {1u << 11, 2048}, {15u << 11, 512},
                          {(7u << 11) | 0x3ff, 0x7ff << 7}, {(8u << 11), 4}, {0x0155, 0x555}};
    for (const Case& c : cases) {
        AicaMachine m;
        m.chreg(0, kChPitch, c.pitch);
        EXPECT_EQ(m.channel(0).step, c.step) << std::hex << c.pitch;
    }
}

TEST(MixerStream, LoopInterpolatesLastSampleTowardsLoopStart) {
    AicaMachine m;
    for (u32 i = 0; i < 32; ++i) m.put16(kSa + 2 * i, static_cast<s16>(100 * i));
    VoiceSetup v;
    v.lsa = 10;
    v.lea = 20;
    v.loop = true;
    setup_voice(m, 0, v);
    key_on(m, 0);
    m.ticks(19);
    EXPECT_EQ(m.channel(0).position, 19u);
    EXPECT_EQ(m.channel(0).s0, 1900);
    EXPECT_EQ(m.channel(0).s1, 1000);
    EXPECT_EQ(m.channel(0).loop_passed, 0);
    m.ticks(1);
    EXPECT_EQ(m.channel(0).position, 10u);
    EXPECT_EQ(m.channel(0).loop_passed, 1);
}

TEST(MixerStream, AdpcmNibblesFollowTheStepTable) {
    AicaMachine m;
    m.aram()[kSa] = 0x78;  // nibble 8 first, then 7
    VoiceSetup v;
    v.format = 3;
    setup_voice(m, 0, v);
    key_on(m, 0);
    const Mixer::Channel& c = m.channel(0);
    EXPECT_EQ(c.s0, -15);  // 127 * 1 >> 3 subtracted
    EXPECT_EQ(c.adpcm_step, 127);  // 127 * 230 >> 8 clamps up to 127
    EXPECT_EQ(c.s1, -15 + 238);
    m.ticks(1);
    EXPECT_EQ(c.s0, -15 + 238);  // 127 * 15 >> 3
    EXPECT_EQ(c.adpcm_step, 304);  // 127 * 614 >> 8
}

TEST(MixerStream, AdpcmLoopCaptureReplaysIdenticalPasses) {
    for (const u32 format : {2u, 3u}) {
        SCOPED_TRACE(format);
        AicaMachine m;
        fill_sound(m, 99);
        m.write16(0x2800, 0x000f);
        VoiceSetup v;
        v.format = format;
        v.lsa = 8;
        v.lea = 40;
        v.loop = true;
        setup_voice(m, 0, v);
        key_on(m, 0);
        m.ticks(8 + 32 * 3);
        // Ticks 8..39 play the first pass of the loop, 40..71 the second, 72..103 the third.
        bool same = true;
        for (int i = 0; i < 32; ++i) {
            same = same && m.samples[8 + i] == m.samples[40 + i] && m.samples[40 + i] == m.samples[72 + i];
        }
        EXPECT_EQ(same, format == 2);
    }
}

TEST(MixerStream, KeyExecuteStartsAndReleasesByKeyOnBits) {
    AicaMachine m;
    VoiceSetup v;
    setup_voice(m, 0, v);
    setup_voice(m, 1, v);
    key_on(m, 0);
    key_on(m, 1);
    EXPECT_EQ(m.mixer().counters.key_ons, 2u);
    m.ticks(5);
    key_on(m, 0);  // already keyed: keeps playing where it is
    EXPECT_EQ(m.channel(0).position, 5u);
    EXPECT_EQ(m.mixer().counters.key_ons, 2u);

    m.chreg(1, kChKey, m.chreg(1, kChKey) & ~0x4000);  // KYONB off without KYONEX: nothing yet
    EXPECT_EQ(m.channel(1).aeg_state, kAegDecay2);
    m.write8(0x00, 0x00);  // a byte write of the low half never executes
    EXPECT_EQ(m.channel(1).aeg_state, kAegDecay2);
    m.write8(0x01, 0xc0);  // the high byte does: channel 1 releases, channel 0 keeps playing
    EXPECT_EQ(m.channel(1).aeg_state, kAegRelease);
    EXPECT_EQ(m.channel(1).feg_state, 3u);
    EXPECT_EQ(m.channel(0).aeg_state, kAegDecay2);
    EXPECT_EQ(m.mixer().counters.key_offs, 1u);
    EXPECT_EQ(m.chreg(0, kChKey) & 0x8000, 0);  // KYONEX never stays set
    EXPECT_EQ(m.mixer().active_channels(), 2u);
    m.ticks(158);  // RR 31 adds 422706 per tick: 158 ticks reach full attenuation
    EXPECT_EQ(m.mixer().active_channels(), 2u);
    m.ticks(1);
    EXPECT_EQ(m.mixer().active_channels(), 1u);
}

TEST(MixerStream, MonitorRegistersShowTheSelectedChannel) {
    AicaMachine m;
    VoiceSetup v;
    v.lsa = 2;
    v.lea = 12;
    v.loop = true;
    setup_voice(m, 5, v);
    m.write16(kRegMonitor, 5u << 8);
    EXPECT_EQ(m.read16(0x2808) & 0x1f00, 0x0900u);  // MIDI buffers empty

    key_on(m, 5);
    EXPECT_EQ(m.read16(0x2810), 640u);  // attack (SGC 0), EG = level
    m.ticks(7);
    EXPECT_EQ(m.read16(0x2814), 7u);
    m.ticks(3);  // position 10 > LEA - 3
    EXPECT_EQ(m.read16(0x2814), 9u);
    m.ticks(2);  // wrapped to LSA
    EXPECT_EQ(m.read16(0x2814), 2u);
    EXPECT_EQ(m.read8(0x2810) & 0x00, 0u);
    EXPECT_EQ(m.read8(0x2811) & 0x80, 0x80u);  // LP still set after the byte read of 0x2810
    EXPECT_EQ(m.read8(0x2811) & 0x80, 0u);     // the byte read of 0x2811 cleared it
    m.ticks(10);
    EXPECT_EQ(m.read16(0x2810) & 0x8000, 0x8000u);
    EXPECT_EQ(m.read16(0x2810) & 0xe000, 0x4000u);  // cleared; SGC 2 (decay 2)
    key_off(m, 5);
    m.ticks(1);
    EXPECT_EQ(m.read16(0x2810), 0x6000u | (422706u >> 16));  // release from level 0
    m.ticks(150);  // level 960 and above shows as saturated
    EXPECT_EQ(m.read16(0x2810) & 0x7fff, 0x6000u | 0x1fffu);
}

TEST(MixerStream, QuietAndSkipSwitchesAdvanceWithoutSound) {
    AicaMachine m;
    fill_sound(m, 5);
    m.write16(0x2800, 0x000f);
    VoiceSetup v;
    v.lea = 30;
    setup_voice(m, 0, v);
    key_on(m, 0);
    g_mixer_quiet = 1;
    g_mixer_skip_dsp = 1;
    m.ticks(29);
    EXPECT_EQ(m.channel(0).position, 29u);
    m.ticks(1);
    g_mixer_quiet = 0;
    g_mixer_skip_dsp = 0;
    EXPECT_EQ(m.channel(0).playing, 0);
    for (const auto& s : m.samples) EXPECT_EQ(s, std::make_pair(s16{0}, s16{0}));
}

}  // namespace
}  // namespace orvex::test
