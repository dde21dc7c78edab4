// The weighted command choice and the command issue with its follow-up, against synthetic
// character data, a chosen draw scale and scripted rand.
#include "gen/tavun_part_13/cpu_command_choice.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kCharTable = 0x8c0bcd48;
constexpr u32 kEnterCharCommand = 0x8c080e90;
constexpr u32 kCommandField = 0x8c081424;
constexpr u32 kMove = 0x8c0e7690, kPress = 0x8c0e79fc, kButton = 0x8c0e7d7e, kIssue = 0x8c0e806c;
constexpr u32 kTable = 0x8c3b0000;

class CommandChoice : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        mem.put16(kFighter + actor::kCharId, 0xfffe);
        mem.put8(kFighter + actor::kScriptByteF7, 3);
        mem.put_float(kKindDrawScale, 1.0f);
        stubs.stub(kCharTable, returns(kTable));
        for (u32 target : {kFeedCommand, kEnterCharCommand, kMove, kPress, kButton}) stubs.stub(target, returns(0));
        stubs.script(kCommandField, {returns(0x1234), returns(0x5678), returns(0x9abc)});
    }
    void fighter(u32 word214, u32 flags, u32 word220 = 0, u32 flags23c = 0) {
        mem.put32(kFighter + kWord214, word214);
        mem.put32(kFighter + kFlags, flags);
        mem.put32(kFighter + kWord220, word220);
        set_flags23c(flags23c);
        mem.put16(kFighter + kClock, 9);
        mem.put16(kFighter + kClockSaved, 0);
        mem.put16(kFighter + kCountdown, 0);
        mem.put16(kFighter + kWord248, 0x11);
        mem.put16(kFighter + kWord24a, 0x22);
    }
    u32 call(sh4::GuestFn fn, u32 r4) {
        reset_run();
        ctx.r[4] = r4;
        ctx.r[5] = kFighter;
        ctx.r[8] = 0x8888;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[8], 0x8888u);
        return ctx.r[0];
    }
    // (r4, r5, r6, r7) of each call to `target`.
    std::vector<std::vector<u32>> args(u32 target) const {
        std::vector<std::vector<u32>> out;
        for (const StubCall& c : stubs.calls_to(target)) out.push_back({c.r[0], c.r[1], c.r[2], c.r[3]});
        return out;
    }
};

TEST_F(CommandChoice, IssueThenStopsBeforeTheFollowUp) {
    struct Case {
        u8 byte;
        u32 r0;
    };
    for (const Case& c : {Case{0x85, 0x238}, Case{0x05, 5}}) {
        SCOPED_TRACE(int(c.byte));
        fighter(1, 0x4100);
        mem.put8(kTable + 4, c.byte);
        EXPECT_EQ(call(fn_8c0e806c, 4), c.r0);
        EXPECT_EQ(targets(), (std::vector<u32>{kInputChannel, kCharTable, kFeedCommand, kEnterCharCommand,
                                               kCommandField, kInputChannel, kCharTable}));
        EXPECT_EQ(args(kCharTable)[0], (std::vector<u32>{0x200, 0xfffe, 3, 1}));
        EXPECT_EQ(args(kFeedCommand)[0], (std::vector<u32>{kChannel, 0, 0, 16}));
        EXPECT_EQ(stubs.calls_to(kEnterCharCommand)[0].r[1], 0xfffffffeu);
        EXPECT_EQ(stubs.calls_to(kEnterCharCommand)[0].r[2], 5u);
        EXPECT_EQ(args(kCommandField)[0], (std::vector<u32>{kChannel, 0xfffffffe, 5, 2}));
        const u32 pc = 0x8c0e806c;
        std::vector<StoreRecord> issue{
            store(kFighter + kWatchAction, 2, 0x1234, pc), store(kFighter + kFlags23c, 4, kWatchArmed, pc),
            store(kFighter + kWord214, 4, 0, pc),          store(kFighter + kFlags, 4, 0, pc),
            store(kFighter + kClockSaved, 2, 9, pc),       store(kFighter + kClock, 2, 0, pc),
            store(kFighter + kWord248, 2, 0, pc),          store(kFighter + kWord24a, 2, 0, pc),
            store(kFighter + kCountdown, 2, 2, pc)};
        EXPECT_EQ(effects(), issue);
        stubs.script(kCommandField, {returns(0x1234), returns(0x5678), returns(0x9abc)});
    }
}

TEST_F(CommandChoice, FollowUpOnceTheActionCame) {
    fighter(0, kFlagCommandStarted);
    mem.put8(kTable + 2, 0x87);
    EXPECT_EQ(call(fn_8c0e806c, 2), 0x5678u);
    EXPECT_EQ(mem.get16(kFighter + kClock), 10);
    EXPECT_EQ(mem.get32(kFighter + kFlags), kFlagCommandStarted | kFlagFollowUpDone);
    EXPECT_EQ(mem.get16(kFighter + kWord248), 0x1234);
    EXPECT_EQ(mem.get16(kFighter + kWord24a), 0x5678);
    EXPECT_EQ(args(kCommandField), (std::vector<std::vector<u32>>{{kChannel, 0xfffffffe, 7, 0},
                                                                  {kChannel, 0xfffffffe, 7, 1}}));
    EXPECT_EQ(mem.get32(kStackTop - 8 - 28 + 4), 1u);  // the follow-up bit
    // Done already: only the clock counts.
    EXPECT_EQ(call(fn_8c0e806c, 2), 0x238u);
    EXPECT_EQ(mem.get16(kFighter + kClock), 11);
    EXPECT_TRUE(targets().empty());
}

TEST_F(CommandChoice, IssueStopsAndRestarts) {
    fighter(1, 0x18100, 1);
    EXPECT_EQ(call(fn_8c0e806c, 0), 0x220u);
    EXPECT_EQ(mem.get32(kFighter + kFlags), 0x10000u);
    EXPECT_EQ(mem.get32(kFighter + kWord220), 0u);
    EXPECT_EQ(mem.get32(kFighter + kWord214), 1u);
    EXPECT_TRUE(targets().empty());

    fighter(1, 0x100, 0, kIssueStopped);
    EXPECT_EQ(call(fn_8c0e806c, 0), 0x23cu);
    EXPECT_TRUE(effects().empty());

    fighter(1, 0x100);
    stubs.stub(kCharTable, returns(0));
    EXPECT_EQ(call(fn_8c0e806c, 0), 0u);
    EXPECT_EQ(mem.get32(kFighter + kWord214), 1u);
    EXPECT_EQ(count(kFeedCommand), 0u);
}

TEST_F(CommandChoice, KindDrawnByWeights) {
    struct Case {
        u32 draw, kind, routine, arg;
    };
    // Row 1: (weight 10, kind 3), (20, 12), (0, 25), (5, 1); the next row starts with kind 40.
    const Case cases[] = {
        {0, 3, kPress, 1},   {10, 3, kPress, 1},  {11, 12, kButton, 3}, {30, 12, kButton, 3},
        {31, 1, kMove, 15},  {35, 1, kMove, 15},  {36, 40, kIssue, 20},
    };
    mem.put_bytes(kTable + 8, {10, 3, 20, 12, 0, 25, 5, 1, 0, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        fighter(1, 0x300);
        mem.put32(kFighter + kWord220, 0);
        stubs.stub(kIssue, returns(0));
        stubs.stub(kRand, returns(c.draw));
        EXPECT_EQ(call(fn_8c0e82d0, 1), 0x20cu);
        EXPECT_EQ(args(kCharTable)[0], (std::vector<u32>{0x200, 0xfffe, 3, 2}));
        ASSERT_EQ(count(c.routine), 1u);
        EXPECT_EQ(stubs.calls_to(c.routine)[0].r[0], c.arg);
        EXPECT_EQ(stubs.calls_to(c.routine)[0].r[1], kFighter);
        EXPECT_EQ(mem.get8(kFighter + kCmdKind), c.kind);
        EXPECT_EQ(mem.get32(kFighter + kWord214), 0u);
        EXPECT_EQ(mem.get16(kFighter + kCountdown), 1);
        EXPECT_EQ(mem.get32(kFighter + kFlags), 0u);
        std::vector<u32> frame = words_below_stack(21);  // pr, +76 down to +0: +k is [20 - k / 4]
        EXPECT_EQ(frame[20 - 76 / 4], c.arg);
        EXPECT_EQ(frame[20 - 60 / 4], c.draw);
        EXPECT_EQ(frame[20 - 48 / 4], c.kind);
        EXPECT_EQ(frame[20 - 44 / 4], 0u);
    }
}

TEST_F(CommandChoice, KindRanges) {
    const u32 cases[][3] = {{0, kMove, 10},   {2, kPress, 0},   {7, kPress, 5},   {8, kPress, 9},
                            {9, kPress, 10},  {10, kButton, 1}, {19, kButton, 10}, {20, kIssue, 0},
                            {255, kIssue, 235}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        mem.put_bytes(kTable, {0, u8(c[0])});
        fighter(1, 0);
        stubs.stub(kIssue, returns(0));
        stubs.stub(kRand, returns(0));
        call(fn_8c0e82d0, 0);
        ASSERT_EQ(count(c[1]), 1u);
        EXPECT_EQ(stubs.calls_to(c[1])[0].r[0], c[2]);
    }
}

TEST_F(CommandChoice, WithoutANewStep) {
    stubs.stub(kIssue, returns(0));
    fighter(0, 0x100);
    mem.put8(kFighter + kCmdKind, 19);
    EXPECT_EQ(call(fn_8c0e82d0, 0), 0x254u);
    EXPECT_TRUE(targets().empty());
    mem.put8(kFighter + kCmdKind, 25);
    call(fn_8c0e82d0, 0);
    EXPECT_EQ(targets(), std::vector<u32>{kIssue});
    EXPECT_EQ(stubs.calls_to(kIssue)[0].r[0], 5u);
    // A restart request clears the flags first; no character data stops before the draw.
    fighter(1, 0x100, 1);
    stubs.stub(kCharTable, returns(0));
    EXPECT_EQ(call(fn_8c0e82d0, 0), 0u);
    EXPECT_EQ(mem.get32(kFighter + kFlags), 0u);
    EXPECT_EQ(mem.get32(kFighter + kWord220), 0u);
    EXPECT_EQ(mem.get32(kFighter + kWord214), 1u);
    EXPECT_EQ(count(kRand), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
