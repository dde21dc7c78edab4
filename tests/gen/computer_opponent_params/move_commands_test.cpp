// The movement command routines: commands by n / 5 or v / 3 and v % 3, with and without the
// act word, the cancel path and the completion reset.
#include "gen/tavun_part_13/cpu_move_commands.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kBounds = 0x8c113468;
constexpr u32 kBytes = 0x8c3a5000;

class MoveCommands : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        stubs.stub(kFeedCommand, returns(0));
        for (u32 routine : {0x8c0fc218u, 0x8c0fc374u, 0x8c0e604cu}) stubs.allow(routine);
        for (u32 k = 0; k < 20; ++k) mem.put32(kBounds + 4 * k, 10 * k + 9);  // class 6: 60-69
        mem.put_bytes(kBytes, {0, 0});
    }
    void act(sh4::GuestFn fn, s32 arg, u32 act_word, u32 f48c = 0, u32 f490 = 0) {
        mem.put32(kFighter + kWord214, act_word);
        mem.put32(kFighter + kWord220, 7);
        mem.put32(kFighter + kFlags, 0x8080);
        mem.put16(kFighter + kCountdown, 9);
        mem.put16(kFighter + kClock, 12);
        mem.put16(kFighter + kClockSaved, 0);
        mem.put32(kFighter + kScript, kBytes);
        mem.put32(kFighter + actor::kStateFlags48c, f48c);
        mem.put32(kFighter + actor::kStateFlags490, f490);
        reset_run();
        ctx.r[4] = u32(arg);
        ctx.r[5] = kFighter;
        EXPECT_TRUE(run(fn));
    }
    std::vector<u32> entered() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kFeedCommand)) {
            EXPECT_EQ(c.r[0], kChannel);
            EXPECT_EQ(c.r[2], 0u);
            EXPECT_EQ(c.r[3], 1u);
            out.push_back(c.r[1]);
        }
        return out;
    }
    // After a completion reset with `delay`; cpu_flags as given.
    void expect_completed(u16 delay, u32 flags) {
        EXPECT_EQ(mem.get16(kFighter + kCountdown), delay);
        EXPECT_EQ(mem.get32(kFighter + kWord214), 0u);
        EXPECT_EQ(mem.get32(kFighter + kWord220), 0u);
        EXPECT_EQ(mem.get32(kFighter + kFlags), flags);
        EXPECT_EQ(mem.get16(kFighter + kClockSaved), 12);
        EXPECT_EQ(mem.get16(kFighter + kClock), 0);
        EXPECT_EQ(ctx.r[0], 0x228u);
    }
};

TEST_F(MoveCommands, JumpByOffset) {
    struct Case {
        s32 n;
        u32 act_word;
        std::vector<u32> commands;
    };
    const Case cases[] = {{4, 1, {}}, {4, 0, {}}, {5, 1, {6}}, {5, 0, {6}}, {-5, 0, {6}}, {-4, 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " act " << c.act_word);
        act(fn_8c0e737a, c.n, c.act_word);
        EXPECT_EQ(entered(), c.commands);
        if (c.act_word) {
            EXPECT_EQ(mem.get16(kFighter + kCountdown), 1);
            EXPECT_EQ(mem.get32(kFighter + kFlags), 0u);
            EXPECT_EQ(mem.get32(kFighter + kWord220), 0u);
            EXPECT_EQ(mem.get16(kFighter + kClock), 0);
        } else {
            EXPECT_TRUE(effects().empty());
        }
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(words_below_stack(5), (std::vector<u32>{kCallerPr, u32(c.n), kFighter, kChannel, u32(c.n / 5)}));
    }
}

TEST_F(MoveCommands, StepsByOffsetWithTheActWord) {
    struct Case {
        const char* what;
        s32 n;
        u32 f48c;
        std::vector<u32> commands;
    };
    const Case cases[] = {
        {"q 0 forward", 0, 0, {4}},
        {"q 1 back", 7, 0, {8}},
        {"q 2 leaning 0x80000", 10, 0x80000, {4}},
        {"q 2 leaning 0x200000", 14, 0x200000, {4}},
        {"q 2 not leaning", 10, 0x400000, {35}},
        {"q 3 in stance", 15, 0x400000, {}},
        {"q 3 otherwise", 15, 0x200000, {36}},
        {"q 4 nothing", 20, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        act(fn_8c0e7690, c.n, 1, c.f48c);
        EXPECT_EQ(entered(), c.commands);
        expect_completed(1, 0);
        EXPECT_EQ(words_below_stack(6),
                  (std::vector<u32>{kCallerPr, u32(c.n), kFighter, kChannel, u32(c.n / 5), 0}));
    }
}

TEST_F(MoveCommands, StepsByOffsetWithoutTheActWord) {
    struct Case {
        s32 n;
        u32 f48c;
        std::vector<u32> commands;
        u32 r0;
    };
    const Case cases[] = {{0, 0, {4}, 0},          {5, 0, {8}, 0},    {10, 0x100000, {4}, 0},
                          {10, 0x400000, {}, 0x48c}, {15, 0, {}, 3},  {-5, 0, {}, 0xffffffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        act(fn_8c0e7690, c.n, 0, c.f48c);
        EXPECT_EQ(entered(), c.commands);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(MoveCommands, CancelWhenTheNextByteMoves) {
    mem.put8(kBytes + 1, 64);  // class 6
    act(fn_8c0e7690, 0, 1);
    EXPECT_TRUE(entered().empty());
    EXPECT_EQ(effects(), (std::vector<StoreRecord>{store(kFighter + kCountdown, 2, 0, 0x8c0e7690),
                                                   store(kFighter + kWord214, 4, 0, 0x8c0e7690),
                                                   store(kFighter + kFlags, 4, 0, 0x8c0e7690)}));
    EXPECT_EQ(ctx.r[0], 0x238u);
    EXPECT_EQ(words_below_stack(6)[5], 64u);
}

TEST_F(MoveCommands, DirectionsByValue) {
    struct Case {
        const char* what;
        s32 v;
        u32 act_word, f490;
        std::vector<u32> commands;
        bool completed;
        u32 flags_after;
    };
    const Case cases[] = {
        {"v 0, act", 0, 1, 0, {0, 2}, true, 0},
        {"v 1, idle", 1, 0, 0, {0, 3}, false, 0x8080},
        {"v 7, act", 7, 1, 0, {0, 48, 3}, true, 0x8080},
        {"v 9, idle", 9, 0, 0, {0, 2}, false, 0x8080},
        {"v 9, act", 9, 1, 0, {0, 48, 2}, true, 0x8080},
        {"v 10, airborne", 10, 1, 0x2000, {0, 3}, false, 0x8080},
        {"v 5, act", 5, 1, 0, {0, 9}, true, 0},
        {"v 12, act: no command", 12, 1, 0, {}, true, 0x8080},
        {"v 6, idle: no command", 6, 0, 0, {}, false, 0x8080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        act(fn_8c0e7898, c.v, c.act_word, 0, c.f490);
        EXPECT_EQ(entered(), c.commands);
        if (c.completed) {
            expect_completed(6, c.flags_after);
        } else {
            EXPECT_TRUE(effects().empty());
            EXPECT_EQ(ctx.r[0], c.commands.empty() ? u32(c.v / 3) : 0u);
        }
        std::vector<u32> frame = words_below_stack(7);
        EXPECT_EQ(frame[1], u32(c.v));
        EXPECT_EQ(frame[4], u32(c.v / 3));
        EXPECT_EQ(frame[5], u32(c.v % 3));
    }
}

}  // namespace
}  // namespace orvex::gen::test
