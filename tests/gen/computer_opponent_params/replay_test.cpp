// The replay of the previous script step and the two action routines around it, over a script
// whose class k holds the bytes 10k to 10k + 9 (class 19 the bytes from 190).
#include "gen/tavun_part_13/cpu_replay.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kBounds = 0x8c113468;
constexpr u32 kClassOf = 0x8c0e4df4;
constexpr u32 kRunAction = 0x8c0e4660;
constexpr u32 kRunStep = 0x8c0e46c4;
constexpr u32 kStepTest = 0x8c0e8b8c;
constexpr u32 kBytes = 0x8c3a5000;
constexpr u32 kCurrent = kBytes + 16;  // cpu_script

class Replay : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        for (u32 k = 0; k < 20; ++k) mem.put32(kBounds + 4 * k, 10 * k + 9);
        for (u32 c = 3; c <= 18; ++c) mem.put16(kReplaySwitch + 2 * (c - 3), c == 3 ? 40 : 48);
        StubResult classify;
        classify.action = [](sh4::Ctx& c, Memory&) { c.r[0] = std::min<u32>((c.r[4] & 0xff) / 10, 19); };
        stubs.stub(kClassOf, classify);
        // The replayed action leaves its own step state behind.
        StubResult act;
        act.action = [](sh4::Ctx&, Memory& m) {
            m.write32(kFighter + kWord214, 0);
            m.write16(kFighter + kCountdown, 3);
            m.write16(kFighter + kClockSaved, 99);
        };
        stubs.stub(kRunAction, act);
        stubs.stub(kRunStep, returns(0));
        for (u32 routine : {0x8c0e604cu, 0x8c0e5d70u, 0x8c0e84eau}) stubs.allow(routine);
        mem.put32(kFighter + kScript, kCurrent);
        state(0x11, 0x22, 5, 6, 7);
    }
    // Current and second step state and the carried clock.
    void state(u32 word214, u32 word218, u16 countdown, u16 countdown2, u16 clock_saved) {
        mem.put32(kFighter + kWord214, word214);
        mem.put32(kFighter + kWord218, word218);
        mem.put16(kFighter + kCountdown, countdown);
        mem.put16(kFighter + kCountdown2, countdown2);
        mem.put16(kFighter + kClockSaved, clock_saved);
    }
    void expect_state(u32 word214, u32 word218, u16 countdown, u16 countdown2, u16 clock_saved) {
        EXPECT_EQ(mem.get32(kFighter + kWord214), word214);
        EXPECT_EQ(mem.get32(kFighter + kWord218), word218);
        EXPECT_EQ(mem.get16(kFighter + kCountdown), countdown);
        EXPECT_EQ(mem.get16(kFighter + kCountdown2), countdown2);
        EXPECT_EQ(mem.get16(kFighter + kClockSaved), clock_saved);
    }
    // The bytes before cpu_script, nearest first.
    void before(const std::vector<u8>& bytes) {
        for (u32 i = 0; i < bytes.size(); ++i) mem.put8(kCurrent - 1 - i, bytes[i]);
    }
    void replay(u32 mode) {
        reset_run();
        ctx.r[4] = 0x5;
        ctx.r[5] = kFighter;
        ctx.r[6] = mode;
        EXPECT_TRUE(run(fn_8c0e84ea));
    }
};

TEST_F(Replay, RunsTheLastByteBeforeTheClass7Run) {
    before({72, 75, 45, 70});  // 72 and 75 are class 7; 45 (class 4) is replayed
    stubs.stub(kRunStep, returns(1));
    replay(0);
    const std::vector<StubCall> acted = stubs.calls_to(kRunAction);
    ASSERT_EQ(acted.size(), 1u);
    EXPECT_EQ(acted[0].r[0], 45u);
    EXPECT_EQ(acted[0].r[1], kFighter);
    EXPECT_EQ(stubs.calls_to(kRunStep)[0].r[0], 45u);
    // The replayed step's state moves to the second copy; the current one comes back.
    expect_state(0x11, 1, 5, 3, 7);
    EXPECT_EQ(ctx.r[0], 0x22au);
    // +27 the byte, +12 the look-back count, +8 the class, +4 the flag
    EXPECT_EQ(mem.get8(kStackTop - 44 + 27), 45);
    EXPECT_EQ(mem.get32(kStackTop - 44 + 12), 4u);
    EXPECT_EQ(mem.get32(kStackTop - 44 + 8), 4u);
    EXPECT_EQ(mem.get32(kStackTop - 44 + 4), 1u);
}

TEST_F(Replay, ExcludedBytesRunNothing) {
    struct Case {
        const char* what;
        u8 byte;
        u32 mode;
        bool replayed, classified;
    };
    const Case cases[] = {
        {"switch value 40 clears", 33, 0, false, true},
        {"switch value 48 keeps", 150, 0, true, true},
        {"mode 1 skips the switch", 33, 1, true, false},
        {"class 0 skips the table", 5, 0, true, true},
        {"class 2 skips the table", 25, 0, true, true},
        {"class 6", 64, 0, false, true},
        {"class 19", 195, 0, false, true},
        {"class 19 in mode 1", 199, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state(0x11, 0x22, 5, 6, 7);
        before({c.byte});
        replay(c.mode);
        EXPECT_EQ(count(kRunAction), c.replayed ? 1u : 0u);
        EXPECT_EQ(count(kClassOf), c.classified ? 1u : 0u);
        if (c.replayed) expect_state(0x11, 0, 5, 3, 7);
        else expect_state(0x11, 0x22, 5, 6, 7);
    }
}

TEST_F(Replay, LookBackRunsOut) {
    before({70, 71, 72, 73, 74, 75, 76, 77, 78, 0x9c});
    replay(0);
    EXPECT_EQ(ctx.r[0], 0xffffff9cu);
    EXPECT_TRUE(targets().empty());
    // The swap-in stays, nothing is written back.
    expect_state(0x22, 0x22, 6, 6, 7);
}

TEST_F(Replay, StepTestBeforeTheReplay) {
    before({33});
    stubs.stub(kStepTest, returns(1));
    reset_run();
    ctx.r[4] = 9;
    ctx.r[5] = kFighter;
    ASSERT_TRUE(run(fn_8c0e7f2a));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(targets(), std::vector<u32>{kStepTest});
    const StubCall test = stubs.calls_to(kStepTest)[0];
    EXPECT_EQ((std::vector<u32>{test.r[0], test.r[1], test.r[2]}), (std::vector<u32>{6, 9, kFighter}));
    // Not finished: a replay with the class switch skipped, so class 3 is replayed.
    stubs.stub(kStepTest, returns(0));
    reset_run();
    ASSERT_TRUE(run(fn_8c0e7f2a));
    EXPECT_EQ(count(kRunAction), 1u);
    EXPECT_EQ(count(kClassOf), 0u);
}

TEST_F(Replay, WaitThenReplay) {
    struct Case {
        const char* what;
        u32 word214, word220, flags;
        u16 countdown, clock_saved;
        u16 countdown_after, clock_after;
        u32 flags_after;
        bool replayed;
    };
    const Case cases[] = {
        {"restart request begins a wait", 0, 1, 0x100, 0, 7, 10, 7, 0, true},
        {"carried clock above the wait", 1, 0, 0x10100, 0, 25, 0, 15, 0x10000, false},
        {"carried clock below the wait", 1, 0, 0x10100, 0, 4, 6, 0, 0, true},
        {"no wait begins, countdown negative", 0, 0, 0x100, 0xfffe, 7, 0, 7, 0x100, false},
        {"no wait begins, countdown running", 0, 0, 0x100, 3, 7, 3, 7, 0x100, true},
    };
    before({45});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + kWord214, c.word214);
        mem.put32(kFighter + kWord218, 0);
        mem.put32(kFighter + kWord220, c.word220);
        mem.put32(kFighter + kFlags, c.flags);
        mem.put16(kFighter + kCountdown, c.countdown);
        mem.put16(kFighter + kClockSaved, c.clock_saved);
        stubs.stub(kRunAction, returns(0));
        reset_run();
        ctx.r[4] = 9;  // a wait of 10
        ctx.r[5] = kFighter;
        ASSERT_TRUE(run(fn_8c0e7f64));
        EXPECT_EQ(mem.get16(kFighter + kCountdown), c.countdown_after);
        EXPECT_EQ(mem.get16(kFighter + kClockSaved), c.clock_after);
        EXPECT_EQ(mem.get32(kFighter + kFlags), c.flags_after);
        EXPECT_EQ(count(kRunAction), c.replayed ? 1u : 0u);
        const bool began = c.word214 || c.word220;
        EXPECT_EQ(mem.get32(kFighter + kWord220), 0u);
        if (began) {
            EXPECT_EQ(mem.get32(kFighter + kWord214), 0u);
            EXPECT_EQ(mem.get32(kStackTop - 28), 10u);  // +0 the wait length
        }
        if (!c.replayed) EXPECT_EQ(ctx.r[0], 0x20cu);
    }
}

}  // namespace
}  // namespace orvex::gen::test
