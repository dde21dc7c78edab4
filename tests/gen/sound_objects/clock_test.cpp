// Sound object positions in stream and clock mode, the clock's resynchronisation, pause and
// resume, and the step while paused.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/tavun_part_01/sound_object_clock.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPositionMode = 0x8c116bd8, kClockScale = 0x8c132a24, kClockDrift = 0x8c132a28;
constexpr u32 kVoicePosition = 0x8c034278, kStreamTotal = 0x8c034a22, kStreamRate = 0x8c0349e6,
              kStreamBits = 0x8c0349fe, kUpdatePosition = 0x8c0375ac, kStepHeld = 0x8c0342d2,
              kTickPass = 0x8c01e384;
constexpr u32 kPosition = 0x8c3c0000, kRate = 0x8c3c0004;

u32 bits_of(float v) {
    u32 b;
    std::memcpy(&b, &v, 4);
    return b;
}
float fpu_value(u32 b) {
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

class SoundObjectClock : public SoundObjectTest {
protected:
    void SetUp() override {
        SoundObjectTest::SetUp();
        StubResult voice;
        voice.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], voice_a);
            m.write32(c.r[6], voice_b);
        };
        noting(kVoicePosition, voice);
        noting(kStreamTotal, returns(1000));
        noting(kStreamRate, returns(22050));
        noting(kStreamBits, returns(4));
        noting(kUpdatePosition, returns(0));
        noting(kStepHeld, returns(0x321));
        noting(kTickPass, returns(0));
        mem.put32(kPositionMode, 0);
        mem.put32(kClockScale, 1000);
        mem.put32(0x8c01e0f0, bits_of(1.0f));    // drift scale
        mem.put32(0x8c01e0f4, bits_of(0.25f));   // upper drift limit
        mem.put32(0x8c01e0f8, bits_of(-0.25f));  // lower drift limit
        mem.put32(0x8c01e220, bits_of(1000.0f));
        mem.put32(so::kTickCount, 110);
        o = place_object(0);
        mem.record(o).word(so::kClockBase, 500).word(so::kClockTick, 100);
    }
    void position(GuestFn fn, u32 state, u32 offset = 0) {
        mem.put8(o + so::kState, u8(state));
        mem.put32(o + so::kPositionOffset, offset);
        mem.put32(kPosition, 0xdead);
        mem.put32(kRate, 0xdead);
        start_case();
        call(fn, o, kPosition, kRate, 4);
    }
    u32 voice_a = 66150, voice_b = 44100;  // 1.5 seconds
    u32 o = 0;
};

TEST_F(SoundObjectClock, StreamPositionByState) {
    struct Case {
        u32 state;
        u32 position, rate;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {0, 7, 1, {}},
        {2, 7, 1, {}},
        {3, 66150 + 7, 44100, {kVoicePosition}},
        {4, 66150 + 7, 44100, {kVoicePosition}},
        {5, 1000 * 4 + 7, 22050, {kStreamTotal, kStreamRate, kStreamBits}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        for (GuestFn fn : {fn_8c01def2, fn_8c01df64}) {  // mode 0: both give the stream position
            position(fn, c.state, 7);
            EXPECT_EQ(mem.get32(kPosition), c.position);
            EXPECT_EQ(mem.get32(kRate), c.rate);
            EXPECT_EQ(call_targets(), c.calls);
        }
    }
    // Bits per sample 0: the division answers 0, so the position is only the offset.
    noting(kStreamBits, returns(0));
    position(fn_8c01def2, 5, 7);
    EXPECT_EQ(mem.get32(kPosition), 7u);
}

TEST_F(SoundObjectClock, ClockModePositions) {
    mem.put32(kPositionMode, 1);
    struct Case {
        const char* what;
        u32 state;
        bool paused;
        u32 voice_a;
        u32 position;
        float drift;
        u32 clock_base, clock_tick;  // afterwards
    };
    const Case cases[] = {
        // Clock: (110 - 100) x 100 + 500 = 1500 units = 1.5 s, as the voices say.
        {"in step", 3, false, 66150, 1500 + 9, 0.0f, 500, 100},
        // The voices are at 2.0 s: drift 0.5 resynchronises; the answer keeps the clock.
        {"drifting", 4, false, 88200, 1500 + 9, 0.5f, 2000, 110},
        // Paused, the clock stays at its base (0.5 s) while the voices read 1.5 s.
        {"paused", 3, true, 66150, 500 + 9, 1.0f, 1500, 110},
        // 4000 samples at 22050 Hz: 181.4 ms -> 181 units, + base + 1.
        {"finished", 5, false, 0, 181 + 500 + 1 + 9, 0.0f, 500, 100},
        {"idle", 1, false, 0, 9, 0.0f, 500, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(o).word(so::kClockBase, 500).word(so::kClockTick, 100).byte(so::kPaused, c.paused);
        voice_a = c.voice_a + 9;  // the stream position adds the offset
        mem.put32(kClockDrift, 0xdead);
        position(fn_8c01df64, c.state, 9);
        EXPECT_EQ(mem.get32(kPosition), c.position);
        EXPECT_EQ(mem.get32(kRate), 1000u);
        EXPECT_EQ(mem.get32(o + so::kClockBase), c.clock_base);
        EXPECT_EQ(mem.get32(o + so::kClockTick), c.clock_tick);
        if (c.state == 3 || c.state == 4) {
            EXPECT_NEAR(fpu_value(mem.get32(kClockDrift)), c.drift, 1e-3);
        } else {
            EXPECT_EQ(mem.get32(kClockDrift), 0u);
        }
    }
}

TEST_F(SoundObjectClock, ScaledPosition) {
    voice_a = 88200;  // 2.0 s in state 3, mode 0
    mem.put8(o + so::kState, 3);
    start_case();
    call(fn_8c01e110, o, 0, 0, 4);
    EXPECT_EQ(ctx.r[0], 2000u);
}

TEST_F(SoundObjectClock, PauseAndResume) {
    struct Case {
        const char* what;
        u32 state, flag;
        std::vector<std::pair<u32, u32>> calls;
        u32 clock_base, clock_tick;
    };
    const Case cases[] = {
        {"pause while priming", 2, 1, {}, 500, 100},
        {"pause", 3, 1, {{kVoicesRun, kVoice}, {kUpdatePosition, kVoice}, {kVoicePosition, kVoice}},
         1500, 100},
        {"resume", 4, 0, {{kVoicesRun, kVoice}, {kVoicePosition, kVoice}}, 1500, 110},
        {"flag 2 runs the voices", 3, 2, {{kVoicesRun, kVoice}, {kVoicePosition, kVoice}}, 1500, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(o).word(so::kClockBase, 500).word(so::kClockTick, 100).byte(so::kState, u8(c.state));
        start_case();
        const u64 before = ctx.cycles;
        call(fn_8c01e4c0, o, c.flag, 0, 4);
        EXPECT_EQ(calls_with_r4(), c.calls);
        if (!c.calls.empty()) EXPECT_EQ(stubs.calls_to(kVoicesRun).at(0).r[1], c.flag == 1 ? 0u : 1u);
        EXPECT_EQ(mem.get8(o + so::kPaused), c.flag);
        EXPECT_EQ(mem.get32(o + so::kClockBase), c.clock_base);
        EXPECT_EQ(mem.get32(o + so::kClockTick), c.clock_tick);
        // The pause waits 499999 passes between holding the voices and reading them.
        if (c.state == 3 && c.flag == 1) {
            EXPECT_GE(ctx.cycles - before, 499999u);
        } else {
            EXPECT_LT(ctx.cycles - before, 1000u);
        }
    }
}

TEST_F(SoundObjectClock, StepWhilePaused) {
    start_case();
    call(fn_8c01e5cc, o, 3);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());

    voice_a = 88200;
    mem.put8(o + so::kPaused, 1);
    start_case();
    call(fn_8c01e5cc, o, 3, 0, 4);
    EXPECT_EQ(ctx.r[0], 0x321u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kStepHeld, kTickPass, kVoicePosition}));
    EXPECT_EQ(stubs.calls_to(kStepHeld).at(0).r[1], 3u);
    EXPECT_EQ(mem.get32(o + so::kClockBase), 2000u);
    EXPECT_EQ(mem.get32(o + so::kClockTick), 110u);
    EXPECT_EQ(mem.get8(o + so::kPaused), 1);
}

}  // namespace
}  // namespace orvex::gen::test
