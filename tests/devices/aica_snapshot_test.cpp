// Restoring the sound block from the blocks a machine snapshot saves: channel records carry no
// host pointers, and a load rebuilds routines and the decoded DSP program from the registers
// without touching play state.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/devices/aica_machine.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

// The AICA's part of a machine snapshot: its blocks in stream order, then sound RAM.
struct AicaBlocks {
    std::vector<std::vector<u8>> blocks;
    std::vector<u8> aram;
    bool operator==(const AicaBlocks&) const = default;
};

AicaBlocks save(AicaMachine& m) {
    AicaBlocks out;
    m.aica->for_each_snapshot_block([&](const char*, void* p, size_t n) {
        const u8* b = static_cast<const u8*>(p);
        out.blocks.emplace_back(b, b + n);
    });
    out.aram.assign(m.aram(), m.aram() + mem::kAramSize);
    return out;
}

// Copies every block back in place, as the snapshot reader does.
void copy_back(AicaMachine& m, const AicaBlocks& in) {
    size_t i = 0;
    m.aica->for_each_snapshot_block([&](const char*, void* p, size_t n) {
        ASSERT_EQ(in.blocks[i].size(), n);
        std::memcpy(p, in.blocks[i++].data(), n);
    });
    std::memcpy(m.aram(), in.aram.data(), in.aram.size());
}

enum Block { kRegs, kArm7, kCounters, kPrescales, kCountdowns, kDsp, kChannels, kMixerCounters };

TEST(AicaSnapshot, BlocksHaveTheirFixedSizes) {
    AicaMachine m;
    std::vector<std::pair<std::string, size_t>> seen;
    m.aica->for_each_snapshot_block(
        [&](const char* mark, void*, size_t n) { seen.emplace_back(mark ? mark : "", n); });
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"aica regs", 32768}, {"arm7", 336},  {"aica contadores/timers", 40}, {"", 12}, {"", 12},
        {"aica dsp", 720},    {"aica canales", 15872}, {"aica mixer contadores", 32}};
    EXPECT_EQ(seen, expected);
}

void put_step(AicaMachine& m, u32 j, u16 w0, u16 w1, u16 w2, u16 w3) {
    m.write16(kDspMpro + 16 * j, w0);
    m.write16(kDspMpro + 16 * j + 4, w1);
    m.write16(kDspMpro + 16 * j + 8, w2);
    m.write16(kDspMpro + 16 * j + 12, w3);
}

// Five voices of different kinds with filter, LFOs and DSP sends, and an echo program.
void play_scene(AicaMachine& m) {
    u32 x = 12345;
    for (u32 i = 0; i < 0x8000; ++i) {
        x = x * 1664525u + 1013904223u;
        m.aram()[0x1000 + i] = static_cast<u8>(x >> 24);
    }
    m.write16(0x2800, 0x000f);
    m.write16(kRegRing, 0x0020);  // ring at 0x10000
    m.write16(0x2000, 0x0f1f);
    m.write16(0x2004, 0x0e0f);
    m.write16(kDspCoef, 0x1000);
    m.write16(kDspCoef + 4 * 6, 0x3000);
    m.write32(kDspMadrs + 4, 300);
    put_step(m, 0, 0, 0x8000 | (32 << 7) | 0x2000, 0x0002, 0);  // ACC = MIXS0 * COEF0
    put_step(m, 1, 0, 0, 0x4000, 0);                            // ring write
    put_step(m, 3, 0, 0, 0x2002, 1u << 9);                      // ring read, MADRS 1
    put_step(m, 5, 0, 0x0040, 0x0002, 0);                       // MEMS 0 = the read
    put_step(m, 6, 0, 0x8000 | 0x2000, 0x0002, 0);              // ACC = MEMS0 * COEF6
    put_step(m, 7, 0, 0, 0x1002, 0);                            // EFREG 0
    put_step(m, 8, 0, 0, 0x1102, 0);                            // EFREG 1

    VoiceSetup v[5];
    v[0].format = 0; v[0].start = 0x1000; v[0].lsa = 100; v[0].lea = 3000; v[0].loop = true;
    v[0].tl = 0x0006; v[0].flv[0] = 0x300; v[0].flv[1] = 0x1000; v[0].flv[2] = 0x800;
    v[0].feg1 = 0x1f1c; v[0].lfo = (20u << 10) | 0x0200 | (5u << 5);
    v[0].dsp = 0x00f0;
    v[1].format = 2; v[1].start = 0x3000; v[1].lsa = 40; v[1].lea = 900; v[1].loop = true;
    v[1].pitch = 15u << 11; v[1].lfo = (25u << 10) | (2u << 3) | 6u; v[1].direct = 0x0c1a;
    v[2].format = 4; v[2].aeg1 = 22; v[2].lea = 0xffff; v[2].loop = true; v[2].direct = 0x0a05;
    v[2].dsp = 0x00c0;
    v[3].format = 1; v[3].start = 0x5000; v[3].lsa = 500; v[3].lea = 4000; v[3].loop = true;
    v[3].aeg2 = 0x4000 | 0x3c00 | 12u; v[3].aeg1 = 18; v[3].pitch = 0x0155;
    v[4].format = 3; v[4].start = 0x7000; v[4].lsa = 8; v[4].lea = 2000; v[4].loop = true;
    v[4].pitch = (1u << 11) | 0x80;
    for (u32 ch = 0; ch < 5; ++ch) {
        setup_voice(m, 3 * ch + 1, v[ch]);
        m.chreg(3 * ch + 1, kChKey, m.chreg(3 * ch + 1, kChKey) | 0x4000);
    }
    m.chreg(1, kChKey, m.chreg(1, kChKey) | 0x8000);
}

// Something else entirely: other formats and loop modes on the same channels, another program.
void play_other_scene(AicaMachine& m) {
    for (u32 ch = 0; ch < 16; ++ch) {
        VoiceSetup v;
        v.format = ch % 2 ? 1 : 3;
        v.lea = 50;
        setup_voice(m, ch, v);
        m.chreg(ch, kChKey, m.chreg(ch, kChKey) | 0x4000);
    }
    m.chreg(0, kChKey, m.chreg(0, kChKey) | 0x8000);
    put_step(m, 0, 0, 0, 0x1102, 0);
    m.ticks(300);
    ASSERT_EQ(m.mixer().dsp.changed, 0);
}

TEST(AicaSnapshot, ChannelsAndDspRestoreIntoAnotherMachine) {
    AicaMachine a;
    play_scene(a);
    a.ticks(700);
    ASSERT_GE(a.mixer().active_channels(), 4u);
    ASSERT_EQ(a.mixer().dsp.stopped, 0);
    ASSERT_NE(a.read16(kDspEfreg) | a.read16(kDspEfreg + 4), 0u);  // the echo is sounding
    const AicaBlocks blocks = save(a);

    AicaMachine b;
    play_other_scene(b);
    copy_back(b, blocks);
    b.aica->after_load();
    EXPECT_EQ(b.mixer().dsp.changed, 1);  // whatever the block said
    // Play state is what was saved, not reset.
    for (u32 ch = 0; ch < Mixer::kChannels; ++ch) {
        EXPECT_EQ(b.channel(ch).position, a.channel(ch).position);
        EXPECT_EQ(b.channel(ch).playing, a.channel(ch).playing);
        EXPECT_EQ(b.channel(ch).aeg_level, a.channel(ch).aeg_level);
    }

    const size_t before_a = a.samples.size(), before_b = b.samples.size();
    a.ticks(1500);
    b.ticks(1500);
    for (size_t i = 0; i < 1500; ++i) {
        ASSERT_EQ(a.samples[before_a + i], b.samples[before_b + i]) << "tick " << i;
    }
    const AicaBlocks end_a = save(a), end_b = save(b);
    EXPECT_EQ(end_a.blocks[kChannels], end_b.blocks[kChannels]);
    EXPECT_EQ(end_a.blocks[kDsp], end_b.blocks[kDsp]);
    EXPECT_EQ(end_a.blocks[kRegs], end_b.blocks[kRegs]);
    EXPECT_EQ(end_a.aram, end_b.aram);
}

TEST(AicaSnapshot, WithoutTheRebuildStaleRoutinesAndProgramWouldPlay) {
    AicaMachine a;
    play_scene(a);
    a.ticks(700);
    const AicaBlocks blocks = save(a);
    AicaMachine c;
    play_other_scene(c);
    copy_back(c, blocks);  // no after_load: the routines and program of the other scene remain
    const size_t before_a = a.samples.size(), before_c = c.samples.size();
    a.ticks(200);
    c.ticks(200);
    bool same = true;
    for (size_t i = 0; i < 200; ++i) same = same && a.samples[before_a + i] == c.samples[before_c + i];
    EXPECT_FALSE(same);
}

TEST(AicaSnapshot, MachinesInTheSameStateHaveIdenticalBlocks) {
    AicaMachine a, b;
    play_scene(a);
    play_scene(b);
    a.ticks(500);
    b.ticks(500);
    EXPECT_TRUE(save(a) == save(b));
}

TEST(AicaSnapshot, LoadingIntoTheSameMachineRewindsIt) {
    AicaMachine a;
    play_scene(a);
    a.ticks(300);
    const AicaBlocks blocks = save(a);
    a.ticks(400);
    const std::vector<std::pair<s16, s16>> first(a.samples.end() - 400, a.samples.end());
    // The program changes after the save; the load must bring back the saved one.
    put_step(a, 7, 0, 0, 0x1302, 0);
    a.ticks(10);
    copy_back(a, blocks);
    a.aica->after_load();
    a.ticks(400);
    const std::vector<std::pair<s16, s16>> again(a.samples.end() - 400, a.samples.end());
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace orvex::test
