// The parameter readers: weighted picks by level, the chance test, plain table values and the
// clamped difficulty bytes, against synthetic tables, chosen scale constants and scripted rand.
#include "gen/tavun_part_13/cpu_param_readers.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kParamTable = 0x8c0bce14;
constexpr u32 kChoiceTable = 0x8c0bcda8;
constexpr u32 kTable = 0x8c3b0000;

class ParamReaders : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        for (u32 scale : {0x8c0e597cu, 0x8c0e59e4u, 0x8c0e5c44u, 0x8c0e5bd4u})
            mem.put_float(scale, 1.0f);
        have_tables(kTable);
        stubs.allow(0x8c0e5adc);
        stubs.allow(0x8c0e5afa);
    }
    void have_tables(u32 table) {
        stubs.stub(kParamTable, returns(table));
        stubs.stub(kChoiceTable, returns(table));
    }
    void draws(u32 value) { stubs.stub(kRand, returns(value)); }
    void level(u8 v) { mem.put8(kLevel, v); }
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0) {
        reset_run();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    // A word of the frame that a run opened below its pushed pr.
    u32 frame_word(u32 frame, u32 offset) const { return mem.get32(kStackTop - 4 - frame + offset); }
};

struct PickCase {
    const char* what;
    std::vector<u8> weights;
    u32 draw;
    u32 index;
};

TEST_F(ParamReaders, ActionPickTakesTheFirstIndexWhoseSumReachesTheDraw) {
    const PickCase cases[] = {
        {"draw 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"first weight reached exactly", {10, 20, 0, 0, 0, 0, 0, 5}, 10, 0},
        {"second weight", {10, 20, 0, 0, 0, 0, 0, 5}, 11, 1},
        {"second sum reached exactly", {10, 20, 0, 0, 0, 0, 0, 5}, 30, 1},
        {"last weight", {10, 20, 0, 0, 0, 0, 0, 5}, 35, 7},
        {"never reached", {10, 20, 0, 0, 0, 0, 0, 5}, 36, 7},
        {"zero row", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 7},
        {"weights are unsigned", {0xff, 0, 0, 0, 0, 0, 0, 0}, 200, 0},
    };
    level(3);
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_bytes(kTable + 8 * 3, c.weights);
        draws(c.draw);
        EXPECT_EQ(call(fn_8c0e58e0), c.index);
        EXPECT_EQ(targets(), (std::vector<u32>{kParamTable, kRand}));
        EXPECT_EQ(stubs.calls_to(kParamTable)[0].r[0], kParamActionPick);
        EXPECT_EQ(frame_word(16, 0), c.index);
        EXPECT_EQ(frame_word(16, 8), c.draw);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(ParamReaders, PickFrameFollowsTheWeightsRead) {
    level(1);
    mem.put_bytes(kTable + 8, {4, 4, 4, 4, 4, 4, 4, 4});
    draws(9);
    EXPECT_EQ(call(fn_8c0e58e0), 2u);
    EXPECT_EQ(words_below_stack(5), (std::vector<u32>{kCallerPr, kTable + 8 + 3, 9, 12, 2}));
}

TEST_F(ParamReaders, GroupPickUsesRowsOfThree) {
    const PickCase cases[] = {
        {"draw 0", {5, 5, 5}, 0, 0},
        {"second", {5, 5, 5}, 6, 1},
        {"never reached", {5, 5, 5}, 16, 2},
        {"zero row", {0, 0, 0}, 1, 2},
    };
    level(4);
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_bytes(kTable + 3 * 4, c.weights);
        draws(c.draw);
        EXPECT_EQ(call(fn_8c0e5988), c.index);
        EXPECT_EQ(stubs.calls_to(kParamTable)[0].r[0], kParamGroupPick);
        EXPECT_EQ(count(kRand), 1u);
    }
}

TEST_F(ParamReaders, DrawIsTheScaledRandTruncated) {
    mem.put_float(0x8c0e597c, 0.5f);
    level(0);
    mem.put_bytes(kTable, {3, 1, 0, 0, 0, 0, 0, 0});
    draws(7);  // 3.5 truncates to 3: reached by the first weight
    EXPECT_EQ(call(fn_8c0e58e0), 0u);
    EXPECT_EQ(frame_word(16, 8), 3u);
    draws(9);  // 4.5 gives 4: the second weight
    EXPECT_EQ(call(fn_8c0e58e0), 1u);
}

TEST_F(ParamReaders, MissingBlocksReturnZeroWithoutADraw) {
    have_tables(0);
    mem.put8(kBaseLevel, 9);
    mem.put8(kFightLevel, 12);
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 frame, slot;
    };
    const Case cases[] = {
        {"action pick", fn_8c0e58e0, 16, 12}, {"group pick", fn_8c0e5988, 16, 12},
        {"weighted pick", fn_8c0e5be0, 24, 12}, {"chance test", fn_8c0e5b58, 16, 8},
        {"tuning value", fn_8c0e5e02, 12, 8}, {"matchup", fn_8c0e5fec, 16, 4},
        {"start delay", fn_8c0e6f74, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kStackTop - 4 - c.frame + c.slot, 0xdeadbeef);
        EXPECT_EQ(call(c.fn, 1, 3), 0u);
        EXPECT_EQ(count(kRand), 0u);
        EXPECT_EQ(frame_word(c.frame, c.slot), 0u);
    }
    // The start delay still clamped both levels before it looked for its table.
    EXPECT_EQ(mem.get8(kBaseLevel), 7);
    EXPECT_EQ(mem.get8(kFightLevel), 7);
}

TEST_F(ParamReaders, WeightedPickOfATuningTable) {
    struct Case {
        const char* what;
        u32 table, count, draw, index;
    };
    const Case cases[] = {
        {"first", 1, 3, 2, 0},
        {"third", 4, 3, 25, 2},
        {"never reached", 2, 3, 31, 2},
        {"low byte of the table number", 0x103, 3, 11, 1},
        {"no weights still draws", 1, 0, 5, 0xffffffff},
    };
    level(2);
    mem.put_bytes(kTable + 6, {10, 10, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draws(c.draw);
        u32 row = kTable + 2 * c.count;
        EXPECT_EQ(call(fn_8c0e5be0, c.table, c.count), c.index);
        const StubCall look_up = stubs.calls_to(kChoiceTable)[0];
        EXPECT_EQ(look_up.r[0], kChoiceOwnerShared);
        EXPECT_EQ(look_up.r[1], c.table & 0xff);
        EXPECT_EQ(count(kRand), 1u);
        EXPECT_EQ(frame_word(24, 20), c.table);
        EXPECT_EQ(frame_word(24, 16), c.count);
        EXPECT_EQ(frame_word(24, 0), c.index);
        if (c.count != 0) EXPECT_EQ(frame_word(24, 12), row + std::min(c.index + 1, c.count));
    }
}

TEST_F(ParamReaders, ChanceTestPassesWhenTheThresholdReachesTheDraw) {
    struct Case {
        const char* what;
        u8 threshold;
        u32 draw, result;
    };
    const Case cases[] = {
        {"equal passes", 40, 40, 1},
        {"below fails", 39, 40, 0},
        {"draw 0 passes a zero threshold", 0, 0, 1},
        {"above passes", 255, 254, 1},
    };
    level(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kTable + 9 * 2 + 5, c.threshold);
        draws(c.draw);
        EXPECT_EQ(call(fn_8c0e5b58, 5), c.result);
        EXPECT_EQ(targets(), (std::vector<u32>{kChoiceTable, kRand}));
        const StubCall look_up = stubs.calls_to(kChoiceTable)[0];
        EXPECT_EQ(look_up.r[0], kChoiceOwnerShared);
        EXPECT_EQ(look_up.r[1], kChoiceChances);
        EXPECT_EQ(words_below_stack(5),
                  (std::vector<u32>{kCallerPr, 5, kTable + 23, c.draw, c.threshold}));
    }
}

TEST_F(ParamReaders, PlainTuningValueIsColumnEightOfTheLevelRow) {
    level(3);
    mem.put8(kTable + 27 + 8, 0xc8);
    EXPECT_EQ(call(fn_8c0e5e02), 0xc8u);
    EXPECT_EQ(frame_word(12, 8), kTable + 35);
    EXPECT_EQ(targets(), std::vector<u32>{kChoiceTable});
}

TEST_F(ParamReaders, MatchupIsSignedByCharacterPair) {
    struct Case {
        const char* what;
        u16 first, second;
        u8 value;
        u32 result;
    };
    const Case cases[] = {
        {"negative", 2, 5, 0xf0, 0xfffffff0},
        {"positive", 0, 39, 0x12, 0x12},
        {"unsigned ids", 0, 0, 0x7f, 0x7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kFighter + actor::kCharId, c.first);
        mem.put16(kOpponent + actor::kCharId, c.second);
        mem.put8(kTable + 40 * c.first + c.second, c.value);
        EXPECT_EQ(call(fn_8c0e5fec, kFighter, kOpponent), c.result);
        EXPECT_EQ(stubs.calls_to(kParamTable)[0].r[0], kParamMatchup);
        EXPECT_EQ(words_below_stack(5), (std::vector<u32>{kCallerPr, kFighter, kOpponent,
                                                          kTable + 40 * c.first + c.second, 40}));
    }
}

TEST_F(ParamReaders, LevelsAreClampedAndWrittenBack) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 address, pc;
        u8 before, after;
    };
    const Case cases[] = {
        {"base above 7", fn_8c0e5adc, kBaseLevel, 0x8c0e5adc, 9, 7},
        {"base 7 kept", fn_8c0e5adc, kBaseLevel, 0x8c0e5adc, 7, 7},
        {"base 0", fn_8c0e5adc, kBaseLevel, 0x8c0e5adc, 0, 0},
        {"fight 0xff", fn_8c0e5afa, kFightLevel, 0x8c0e5afa, 0xff, 7},
        {"fight 3", fn_8c0e5afa, kFightLevel, 0x8c0e5afa, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(c.address, c.before);
        EXPECT_EQ(call(c.fn), c.after);
        EXPECT_EQ(mem.get8(c.address), c.after);
        std::vector<StoreRecord> expected;
        if (c.before > 7) expected.push_back(store(c.address, 1, 7, c.pc));
        EXPECT_EQ(mem.stores, expected);
        EXPECT_TRUE(targets().empty());
    }
}

TEST_F(ParamReaders, StartDelayByFightAndBaseLevel) {
    mem.put8(kBaseLevel, 9);
    mem.put8(kFightLevel, 3);
    mem.put8(kTable + 8 * 3 + 7, 42);
    EXPECT_EQ(call(fn_8c0e6f74), 42u);
    EXPECT_EQ(effects(), std::vector<StoreRecord>{store(kBaseLevel, 1, 7, 0x8c0e5adc)});
    EXPECT_EQ(targets(), std::vector<u32>{kParamTable});
    EXPECT_EQ(stubs.calls_to(kParamTable)[0].r[0], kParamStartDelay);
    EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kTable + 31, 3, 7}));
}

}  // namespace
}  // namespace orvex::gen::test
