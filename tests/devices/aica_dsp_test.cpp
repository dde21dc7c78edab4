// The effect DSP: decoding and the run list, the ring-buffer float format, memory reads and writes
// through the pipeline, and programs with known coefficients against the arithmetic done here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "devices/aica_dsp.h"
#include "tests/devices/aica_machine.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

struct Step {
    u32 tra = 0, twt = 0, twa = 0;
    u32 xsel = 0, ysel = 0, ira = 0, iwt = 0, iwa = 0;
    u32 table = 0, mwt = 0, mrd = 0, ewt = 0, ewa = 0, adrl = 0, frcl = 0, shift = 0, yrl = 0;
    u32 negb = 0, zero = 0, bsel = 0;
    u32 masa = 0, adreb = 0, nxadr = 0;
};

void put_step(AicaMachine& m, u32 j, const Step& s) {
    const u32 w0 = (s.tra << 9) | (s.twt << 8) | (s.twa << 1);
    const u32 w1 = (s.xsel << 15) | (s.ysel << 13) | (s.ira << 7) | (s.iwt << 6) | (s.iwa << 1);
    const u32 w2 = (s.table << 15) | (s.mwt << 14) | (s.mrd << 13) | (s.ewt << 12) | (s.ewa << 8) |
                   (s.adrl << 7) | (s.frcl << 6) | (s.shift << 4) | (s.yrl << 3) | (s.negb << 2) |
                   (s.zero << 1) | s.bsel;
    const u32 w3 = (s.masa << 9) | (s.adreb << 8) | (s.nxadr << 7);
    m.write16(kDspMpro + 16 * j, w0);
    m.write16(kDspMpro + 16 * j + 4, w1);
    m.write16(kDspMpro + 16 * j + 8, w2);
    m.write16(kDspMpro + 16 * j + 12, w3);
}

s32 clamp24(s64 v) { return static_cast<s32>(std::clamp<s64>(v, -0x800000, 0x7fffff)); }
s32 volume(u32 i) { return i ? static_cast<s32>(std::floor(32768.0 * std::exp2((static_cast<double>(i) - 15.0) / 2.0))) : 0; }
s16 efreg(AicaMachine& m, u32 i) { return static_cast<s16>(m.read16(kDspEfreg + 4 * i)); }

TEST(AicaDsp, RingBufferPlaceAndSize) {
    struct Case {
        u32 reg, base, mask;
    };
    const Case cases[] = {{0x0000, 0, 8191}, {0x2004, 0x2000, 16383}, {0x4fff, 0x1ff800, 32767},
                          {0x6010, 0x8000, 65535}};
    for (const Case& c : cases) {
        AicaMachine m;
        m.write16(kRegRing, c.reg);
        EXPECT_EQ(m.mixer().dsp.ring_base, c.base) << std::hex << c.reg;
        EXPECT_EQ(m.mixer().dsp.ring_mask, c.mask);
    }
}

TEST(AicaDsp, RunListKeepsNopsBeforeRealSteps) {
    std::vector<u8> regs(0x8000, 0);
    DspProgram p;
    EXPECT_FALSE(dsp_decode(regs.data(), p));
    EXPECT_EQ(p.run_len, 0u);
    regs[kDspMpro + 16 * 5 + 8] = 0x02;  // step 5: ZERO
    EXPECT_TRUE(dsp_decode(regs.data(), p));
    ASSERT_EQ(p.run_len, 2u);
    EXPECT_EQ(p.run[0].index, 4);
    EXPECT_TRUE(p.run[0].nop);
    EXPECT_EQ(p.run[1].index, 5);
    regs[kDspMpro + 16 * 127 + 12] = 0x80;  // step 127: NXADR
    regs[kDspMpro + 16 * 6 + 9] = 0x60;     // step 6: MWT and MRD, dropped on an even step
    regs[kDspMpro + 16 * 7 + 9] = 0x60;     // step 7: kept
    EXPECT_TRUE(dsp_decode(regs.data(), p));
    EXPECT_EQ(p.run_len, 6u);  // 4, 5, 6, 7, 126, 127
    EXPECT_EQ(p.steps[6].mwt + p.steps[6].mrd, 0);
    EXPECT_EQ(p.steps[7].mwt + p.steps[7].mrd, 2);
    EXPECT_EQ(p.run[4].index, 126);
}

TEST(AicaDsp, FloatFormatOfTheDelayRing) {
    struct Unpack {
        u16 word;
        s32 value;
    };
    const Unpack unpacks[] = {
        {0x0000, 0x400000},  // implicit bit at exponent 0
        {0x6000, 0},         // exponent 12 and above: no implicit bit
        {0x07ff, 0x7ff800},
        {0x8000, -0x800000},
        {0x0800 | 0x123, (0x40000000 | (0x123 << 19)) >> 9},
        {0xe7ff, -1},
        {0x7800, 0},         // exponent 15 shifts like 11
    };
    for (const Unpack& u : unpacks) EXPECT_EQ(dsp_unpack(u.word), u.value) << std::hex << u.word;
    struct Pack {
        s32 value;
        u16 word;
    };
    const Pack packs[] = {
        {0x400000, 0x0000}, {0, 0x6000}, {-1, 0xe7ff}, {0x7fffff, 0x07ff},
        {-0x800000, 0x8000}, {0x200000, 0x0800}, {0x000800, 0x5800 | ((0x800 << 11) >> 11 & 0x7ff)},
    };
    for (const Pack& p : packs) EXPECT_EQ(dsp_pack(p.value), p.word) << std::hex << p.value;
    // Values with at most 11 significant bits below the exponent survive a round trip.
    for (const s32 v : {0x400000, -0x400000, 0x123400, -0x55600, 0x3ff, -0x400, 0x7ff000}) {
        EXPECT_EQ(dsp_unpack(dsp_pack(v)), v) << std::hex << v;
    }
}

TEST(AicaDsp, EmptyProgramLeavesTheDspStopped) {
    AicaMachine m;
    m.write16(0x2800, 0x000f);
    m.write16(0x2000, 0x0f00);
    m.write16(kDspEfreg, 1000);  // never mixed while stopped
    m.ticks(10);
    EXPECT_EQ(m.mixer().dsp.stopped, 1);
    EXPECT_EQ(m.mixer().dsp.mdec_ct, 1u);
    for (const auto& s : m.samples) EXPECT_EQ(s.first, 0);
    put_step(m, 0, Step{.zero = 1});
    m.ticks(1);
    EXPECT_EQ(m.mixer().dsp.stopped, 0);
    EXPECT_EQ(m.samples.back().first, 1000);
    for (u32 j = 0; j < 4; ++j) m.write16(kDspMpro + 4 * j, 0);
    m.ticks(1);
    EXPECT_EQ(m.mixer().dsp.stopped, 1);
    EXPECT_EQ(m.samples.back().first, 0);
}

TEST(AicaDsp, ModuloCounterWalksTheRing) {
    AicaMachine m;
    m.write16(kRegRing, 0x0000);  // 8192 words
    put_step(m, 0, Step{.zero = 1});
    m.ticks(1);
    EXPECT_EQ(m.mixer().dsp.mdec_ct, 8192u);
    m.ticks(8191);
    EXPECT_EQ(m.mixer().dsp.mdec_ct, 1u);
    m.ticks(1);
    EXPECT_EQ(m.mixer().dsp.mdec_ct, 8192u);
}

// A channel feeding MIXS[0] with a constant; step 8 scales it by COEF[8], step 9 writes EFREG 0.
TEST(AicaDsp, GainProgramGivesTheArithmeticsOutput) {
    struct Case {
        s16 sample;
        s16 coef;
        u32 send;  // EFSDL / EFPAN of output 0
    };
    const Case cases[] = {
        {1000, 0x2000, 0x0f00}, {-12345, 0x1000, 0x0f00}, {30000, 0x7ff8, 0x0f00},
        {20000, -0x4000, 0x0d05}, {-7000, 0x0fff, 0x0c1a}, {32000, 0x7fff, 0x0f1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sample << " coef " << c.coef);
        AicaMachine m;
        for (u32 i = 0; i < 16; ++i) m.put16(0x1000 + 2 * i, c.sample);
        m.write16(0x2800, 0x000f);
        m.write16(0x2000, c.send);
        m.write16(kDspCoef + 4 * 8, static_cast<u16>(c.coef));
        m.write16(kDspCoef, 0x7777);  // other steps' coefficients are not used
        put_step(m, 8, Step{.xsel = 1, .ysel = 1, .ira = 32, .zero = 1});
        put_step(m, 9, Step{.ewt = 1, .ewa = 0, .zero = 1});
        VoiceSetup v;
        v.lea = 16;
        v.loop = true;
        v.direct = 0x0000;  // direct path muted: only the effect is heard
        v.dsp = 0x00f0;     // IMXL 15, ISEL 0
        setup_voice(m, 0, v);
        key_on(m, 0);
        m.ticks(3);

        const s32 mixs = c.sample * 16;  // full level after the instant attack
        const s32 inputs = mixs * 16;
        const s32 acc = static_cast<s32>((s64{inputs} * (c.coef >> 3)) >> 12);
        const s16 ef = static_cast<s16>(clamp24(acc) >> 8);
        EXPECT_EQ(efreg(m, 0), ef);
        const s32 e = (ef * volume((c.send >> 8) & 0xf)) >> 15;
        const s32 a = (e * volume(15 - (c.send & 0xf))) >> 15;
        const bool pan_left = c.send & 0x10;
        EXPECT_EQ(m.samples[2].first, pan_left ? e : a);
        EXPECT_EQ(m.samples[2].second, pan_left ? a : e);
    }
}

TEST(AicaDsp, MemoryReadsReachMemsThroughThePipeline) {
    AicaMachine m;
    m.write16(kRegRing, 0x0004);  // ring at 0x2000
    m.write32(kDspMadrs + 4, 0x10);
    m.put16(0x2000 + 2 * 0x10, 0x1234);
    put_step(m, 0, Step{.table = 1, .mrd = 1, .masa = 1});  // even step: no read
    put_step(m, 1, Step{.table = 1, .mrd = 1, .masa = 1});  // into pipeline slot 3
    put_step(m, 2, Step{.iwt = 1, .iwa = 3});               // slot 2: still 0
    put_step(m, 3, Step{.iwt = 1, .iwa = 2});               // slot 3: the word read on step 1
    m.mixer().dsp.mems[3] = 77;
    m.ticks(1);
    EXPECT_EQ(m.mixer().dsp.mems[2], dsp_unpack(0x1234));
    EXPECT_EQ(m.mixer().dsp.mems[3], 0);
}

TEST(AicaDsp, MemoryWritesPackTheShiftedAccumulator) {
    for (const s32 value : {0x400000, 0, -1, 0x123456, -0x234567, 0x900000}) {
        SCOPED_TRACE(value);
        AicaMachine m;
        m.write16(kRegRing, 0x0004);
        m.write32(kDspMadrs + 4, 0x20);
        m.mixer().dsp.temp[(1 + 9) & 0x7f] = value;  // MDEC_CT is 1 on the first run
        put_step(m, 0, Step{.tra = 9});  // ACC = B (TEMP) + TEMP * FRC(0)
        put_step(m, 1, Step{.table = 1, .mwt = 1, .shift = 0, .zero = 1, .masa = 1});
        m.ticks(1);
        EXPECT_EQ(m.get16(0x2000 + 2 * 0x20), dsp_pack(clamp24(value)));
    }
}

TEST(AicaDsp, CompoundProgramFollowsTheStepArithmetic) {
    AicaMachine m;
    DspState& d = m.mixer().dsp;
    m.write16(kRegRing, 0x2002);  // ring at 0x1000, 16384 words
    m.write32(kDspMadrs + 4 * 2, 0x100);
    m.write16(kDspCoef, 0x4000);
    d.mems[0] = 0x123456;
    d.mems[1] = -0x200000;
    d.mems[2] = 0x50000;
    d.temp[1] = 1000;
    // Ring word read on step 3: MADRS 0x100 + ADRS 5 + 1, plus MDEC_CT 1.
    const u32 word_at = 0x1000 + 2 * 0x107;
    m.put16(word_at, 0x0923);
    m.put16(word_at - 2, 0x7777);
    m.put16(word_at + 2, 0x7777);

    put_step(m, 0, Step{.xsel = 1, .ysel = 1, .ira = 0, .yrl = 1, .zero = 1});
    put_step(m, 1, Step{.twt = 1, .twa = 5, .xsel = 1, .ysel = 2, .ira = 1, .frcl = 1, .shift = 0,
                        .negb = 1, .bsel = 1});
    put_step(m, 2, Step{.tra = 5, .ysel = 0, .ira = 2, .ewt = 1, .ewa = 3, .adrl = 1, .shift = 1,
                        .zero = 1});
    put_step(m, 3, Step{.ysel = 3, .mrd = 1, .frcl = 1, .shift = 3, .zero = 1, .masa = 2, .adreb = 1,
                        .nxadr = 1});
    put_step(m, 4, Step{.ewt = 1, .ewa = 4, .shift = 2, .zero = 1});
    put_step(m, 5, Step{.iwt = 1, .iwa = 7, .zero = 1});
    // Step 6 is a NOP before a real step: ACC = TEMP[MDEC] + TEMP[MDEC] * FRC >> 12.
    put_step(m, 7, Step{.ewt = 1, .ewa = 5, .shift = 3, .zero = 1});
    m.ticks(1);

    const s32 y_reg = 0x123456;
    const s32 acc0 = static_cast<s32>((s64{0x123456} * (0x4000 >> 3)) >> 12);
    const s32 temp6 = clamp24(acc0);
    const s32 frc1 = temp6 >> 11;
    const s32 acc1 = -acc0 + static_cast<s32>((s64{-0x200000} * (y_reg >> 11)) >> 12);
    const s32 shifted2 = clamp24(s64{acc1} * 2);
    const s32 acc2 = static_cast<s32>((s64{temp6} * frc1) >> 12);
    const s32 adrs = 0x50000 >> 16;
    ASSERT_EQ(adrs, 5);
    const s32 frc3 = acc2 & 0xfff;
    const s32 acc3 = static_cast<s32>((s64{1000} * ((y_reg >> 4) & 0xfff)) >> 12);
    const s32 acc6 = 1000 + static_cast<s32>((s64{1000} * frc3) >> 12);

    EXPECT_EQ(d.temp[6], temp6);
    EXPECT_EQ(efreg(m, 3), static_cast<s16>(shifted2 >> 8));
    EXPECT_EQ(efreg(m, 4), static_cast<s16>((acc3 << 1) >> 8));
    EXPECT_EQ(d.mems[7], dsp_unpack(0x0923));
    EXPECT_EQ(efreg(m, 5), static_cast<s16>(acc6 >> 8));
    EXPECT_EQ(d.mdec_ct, 16384u);
}

}  // namespace
}  // namespace orvex::test
