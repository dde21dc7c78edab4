// The button command routines: the commands entered by kind or class offset, the watch armed,
// the countdown and act word, and the cpu_word_220 rule.
#include "gen/tavun_part_13/cpu_button_commands.h"

#include "gen/records/player.h"
#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

using Entered = std::vector<std::pair<u32, u32>>;  // (command, buttons)

class ButtonCommands : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        stubs.stub(kFeedCommand, returns(0));
        stubs.allow(0x8c0e7bf0);
        stubs.allow(0x8c0fc218);
        stubs.allow(0x8c0fc374);
    }
    // Runs with the act word and cpu_word_220 as given; clock 9.
    void act(sh4::GuestFn fn, u32 arg, u32 act_word = 1, u32 word220 = 0) {
        mem.put32(kFighter + kWord214, act_word);
        mem.put32(kFighter + kWord220, word220);
        mem.put32(kFighter + kFlags, 0x8080);
        mem.put16(kFighter + kCountdown, 0);
        mem.put16(kFighter + kClock, 9);
        mem.put16(kFighter + kClockSaved, 0);
        mem.put16(kFighter + kWatchAction, 33);
        mem.put16(kFighter + kWord248, 0x300);
        mem.put16(kFighter + kWord24a, 4);
        set_flags23c(0);
        reset_run();
        ctx.r[4] = arg;
        ctx.r[5] = kFighter;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0x220u);
    }
    Entered entered() const {
        Entered out;
        for (const StubCall& c : stubs.calls_to(kFeedCommand)) {
            EXPECT_EQ(c.r[0], kChannel);
            EXPECT_EQ(c.r[3], 1u);
            out.emplace_back(c.r[1], c.r[2]);
        }
        return out;
    }
    // The state after a routine acted.
    void expect_acted(bool clock_shifted = true) {
        EXPECT_EQ(mem.get16(kFighter + kCountdown), 2);
        EXPECT_EQ(mem.get32(kFighter + kWord214), 0u);
        EXPECT_EQ(flags23c(), kWatchArmed);
        EXPECT_EQ(mem.get16(kFighter + kWatchAction), 0);
        EXPECT_EQ(mem.get16(kFighter + kClock), clock_shifted ? 0 : 9);
        EXPECT_EQ(mem.get16(kFighter + kClockSaved), clock_shifted ? 9 : 0);
    }
};

TEST_F(ButtonCommands, FirstKindTable) {
    const std::pair<u32, Entered> cases[] = {
        {0, {{0, 0}, {4, 0x400}}},  {1, {{0, 0}, {4, 0x800}}}, {2, {{0, 0}, {0, 0x2000}}},
        {3, {{0, 0}, {4, 0x300}}},  {4, {{0, 0}, {8, 0x300}}}, {5, {{0, 0}, {0, 0x1000}}},
        {6, {{0, 0}, {4, 0x300}}},  {7, {{0, 0}, {8, 0x300}}}, {8, {{0, 0}, {0, 0x1000}}},
        {9, {{0, 0}, {0, 0x500}}},  {10, {{0, 0}, {0, 0xa00}}}, {11, {{0, 0}}},
        {0xffffffff, {{0, 0}}},
    };
    for (const auto& [kind, commands] : cases) {
        SCOPED_TRACE(kind);
        act(fn_8c0e7bf0, kind);
        EXPECT_EQ(entered(), commands);
        expect_acted();
        EXPECT_EQ(mem.get32(kFighter + kFlags), 0u);
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kind, kFighter, kChannel}));
    }
    // The decision steps' entry hands over unchanged.
    act(fn_8c0e79fc, 9);
    EXPECT_EQ(entered(), (Entered{{0, 0}, {0, 0x500}}));
}

TEST_F(ButtonCommands, SecondKindTableAndTheGauge) {
    struct Case {
        const char* what;
        u32 kind, gauge;
        Entered commands;
    };
    const Case cases[] = {
        {"kind 0", 0, 0, {{0, 0}, {0, 0xc00}}},
        {"kind 3, gauge below", 3, 0x6fffff, {{0, 0}, {35, 0}}},
        {"kind 3, gauge reached", 3, 0x700000, {{0, 0}, {0, 0x300}}},
        {"kind 3, negative gauge", 3, 0x80000000, {{0, 0}, {35, 0}}},
        {"kind 4", 4, 0, {{0, 0}, {36, 0}}},
        {"kind 6", 6, 0, {{0, 0}, {35, 0}}},
        {"kind 7 enters the first command only", 7, 0, {{0, 0}}},
        {"kind 10", 10, 0, {{0, 0}, {0, 0x1000}}},
        {"kind 12", 12, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(player::record(0) + player::kTeamResource, c.gauge);
        mem.put32(player::record(1) + player::kTeamResource, 0x7fffffff);  // the other side's
        act(fn_8c0e7a14, c.kind);
        EXPECT_EQ(entered(), c.commands);
        expect_acted();
        EXPECT_EQ(words_below_stack(5), (std::vector<u32>{kCallerPr, c.kind, kFighter, kChannel, 0}));
    }
}

TEST_F(ButtonCommands, ActWordZeroEntersNothing) {
    const std::pair<sh4::GuestFn, u32> routines[] = {
        {fn_8c0e7bf0, 0x8c0e7bf0}, {fn_8c0e7a14, 0x8c0e7a14}, {fn_8c0e7d7e, 0x8c0e7d7e}};
    for (const auto& [fn, pc] : routines) {
        act(fn, 3, 0);
        EXPECT_TRUE(entered().empty());
        EXPECT_TRUE(effects().empty());
        act(fn, 3, 0, 5);
        EXPECT_EQ(effects(), (std::vector<StoreRecord>{store(kFighter + kFlags, 4, 0, pc),
                                                       store(kFighter + kWord220, 4, 0, pc)}));
    }
}

TEST_F(ButtonCommands, ClassOffsetButtons) {
    const std::pair<s32, Entered> cases[] = {
        {1, {{0, 0}, {0, 0x100}}},  {5, {{0, 0}, {0, 0x1000}}}, {6, {{6, 0}, {6, 0x100}}},
        {10, {{6, 0}, {6, 0x1000}}}, {11, {{6, 0}, {6, 0x100}}}, {-4, {{6, 0}, {6, 0x100}}},
        {-1, {{0, 0}}},
    };
    for (const auto& [n, commands] : cases) {
        SCOPED_TRACE(n);
        act(fn_8c0e7d7e, u32(n));
        EXPECT_EQ(entered(), commands);
        expect_acted();
        EXPECT_EQ(mem.get32(kFighter + kFlags), kFlagKeptByAction);
        const s32 m = n - 1;
        EXPECT_EQ(words_below_stack(7), (std::vector<u32>{kCallerPr, u32(n), kFighter, kChannel,
                                                          u32(m % 5), u32(m / 5), commands[0].first}));
    }
}

TEST_F(ButtonCommands, ClassOffsetZeroOnlyArmsTheWatch) {
    act(fn_8c0e7d7e, 0);
    EXPECT_TRUE(entered().empty());
    EXPECT_EQ(count(kInputChannel), 1u);
    expect_acted(false);
    EXPECT_EQ(mem.get16(kFighter + kWord248), 0);
    EXPECT_EQ(mem.get16(kFighter + kWord24a), 0);
    EXPECT_EQ(mem.get32(kFighter + kFlags), kFlagKeptByAction);
    act(fn_8c0e7d7e, 0, 1, 1);
    EXPECT_EQ(mem.get32(kFighter + kFlags), 0u);
    EXPECT_EQ(mem.get32(kFighter + kWord220), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
