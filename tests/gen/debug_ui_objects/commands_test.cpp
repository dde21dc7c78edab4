// The debug UI command table: construction with the default commands, registration, and the
// execution of a line split into at most sixteen words.
#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_01/debug_ui_objects.h"
#include "tests/gen/debug_ui_objects/debug_ui_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTable = 0x8c300000;
constexpr u32 kText = 0x8c310000;
constexpr u32 kGo = 0x8c320000, kSet = 0x8c320040, kGoAgain = 0x8c320080;
constexpr u32 kGoHandler = 0x8c0ab000, kSetHandler = 0x8c0ab100, kGoAgainHandler = 0x8c0ab200;

class DebugUiCommands : public DebugUiFixture {
protected:
    void SetUp() override {
        DebugUiFixture::SetUp();
        mem.put_words(ui::kDefaultCommands, {kGo, kSet, 0});
        mem.put32(kGo, kGoHandler);
        mem.put_string(kGo + 4, "go");
        mem.put32(kSet, kSetHandler);
        mem.put_string(kSet + 4, "set");
        mem.put32(kGoAgain, kGoAgainHandler);
        mem.put_string(kGoAgain + 4, "go");
        mem.put_string(ui::kDelimiters, " ,");
        stubs.stub(kGoHandler, returns(7));
        stubs.stub(kSetHandler, returns(8));
        stubs.stub(kGoAgainHandler, returns(9));
    }
    void construct() {
        ctx.r[4] = kTable;
        ASSERT_TRUE(run(fn_8c02bfd0));
    }
    u32 execute(const std::string& line) {
        mem.put_string(kText, line);
        ctx.r[4] = kTable;
        ctx.r[5] = kText;
        EXPECT_TRUE(run(fn_8c02c0a8));
        return ctx.r[0];
    }
    std::string word(u32 i) const { return mem.get_string(mem.get32(kTable + ui::kArgv + 4 * i)); }
    u32 handler_calls() const {
        return u32(stubs.calls_to(kGoHandler).size() + stubs.calls_to(kSetHandler).size() +
                   stubs.calls_to(kGoAgainHandler).size());
    }
};

TEST_F(DebugUiCommands, ConstructionRegistersTheDefaults) {
    construct();
    EXPECT_EQ(ctx.r[0], kTable);
    EXPECT_EQ(mem.get32(kTable), 8u);
    EXPECT_EQ(mem.get32(kTable + ui::kClassTable), ui::kClassCommands);
    const u32 list = mem.get32(kTable + ui::kCommands);
    EXPECT_EQ(mem.get32(list), 2u);
    EXPECT_EQ(mem.get32(list + ui::kCount), 2u);
    EXPECT_EQ(mem.get32(mem.get32(list + ui::kElements)), kGo);
    const u32 words = mem.get32(kTable + ui::kWordBuffer);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get32(kTable + ui::kArgv + 4 * i), words + 256 * i);
    const auto allocations = stubs.calls_to(ui::kHeapAllocate);
    EXPECT_EQ(allocations[0].r[0], 36u);
    EXPECT_EQ(allocations[2].r[0], 4096u);
}

TEST_F(DebugUiCommands, ExecuteSplitsTheLineAndCallsTheNamedHandler) {
    struct Case {
        const char* name;
        std::string line;
        u32 result, count;
        u32 handler;  // 0 = none called
    };
    const Case cases[] = {
        {"three words", "go a b", 7, 3, kGoHandler},
        {"delimiters run together", ",,set  x,,y ", 8, 3, kSetHandler},
        {"empty line", "", 0xffffffff, 0, 0},
        {"delimiters only", " , ,", 0xffffffff, 0, 0},
        {"unknown command", "stop now", 0xffffffff, 0, 0},
        {"case matters", "GO", 0xffffffff, 0, 0},
        {"sixteen words at most", "go 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", 7, 16, kGoHandler},
    };
    construct();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        EXPECT_EQ(execute(c.line), c.result);
        EXPECT_EQ(handler_calls(), c.handler ? 1u : 0u);
        if (!c.handler) continue;
        const StubCall call = stubs.calls_to(c.handler)[0];
        EXPECT_EQ(call.r[0], c.count);
        EXPECT_EQ(call.r[1], kTable + ui::kArgv);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    execute("go a b");
    EXPECT_EQ(word(0), "go");
    EXPECT_EQ(word(2), "b");
    execute("go 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19");
    EXPECT_EQ(word(15), "15");
}

TEST_F(DebugUiCommands, LongLinesAreCutTo255Characters) {
    construct();
    std::string line = "go " + std::string(296, 'x') + " y";
    execute(line);
    EXPECT_EQ(word(1), std::string(252, 'x'));
    EXPECT_EQ(stubs.calls_to(kGoHandler)[0].r[0], 2u);
}

TEST_F(DebugUiCommands, RegistrationOrderDecides) {
    construct();
    ctx.r[4] = kTable;
    ctx.r[5] = kGoAgain;
    ASSERT_TRUE(run(fn_8c02c052));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(execute("go"), 7u);  // the first registered
    ctx.r[4] = kTable;
    ctx.r[5] = kGo;
    ASSERT_TRUE(run(fn_8c02c094));
    EXPECT_EQ(execute("go"), 9u);
    ctx.r[4] = kTable;
    ctx.r[5] = kGoAgain;
    ASSERT_TRUE(run(fn_8c02c094));
    EXPECT_EQ(execute("go"), 0xffffffffu);
}

TEST_F(DebugUiCommands, MissingBlocksAreNeitherFilledNorSplitInto) {
    fail_allocations = true;
    construct();
    EXPECT_EQ(mem.get32(kTable + ui::kCommands), 0u);
    EXPECT_EQ(mem.get32(kTable + ui::kWordBuffer), 0u);
    mem.clear_logs();
    EXPECT_EQ(execute("go a"), 0xffffffffu);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c000000u);
    EXPECT_EQ(handler_calls(), 0u);
}

TEST_F(DebugUiCommands, DestructionReleasesWordsAndList) {
    construct();
    const u32 words = mem.get32(kTable + ui::kWordBuffer);
    const u32 list = mem.get32(kTable + ui::kCommands);
    const u32 slots = mem.get32(list + ui::kElements);
    stubs.calls.clear();
    ctx.r[4] = kTable;
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c02c01e));
    EXPECT_EQ(ctx.r[0], kTable);
    EXPECT_EQ(released(), (std::vector<u32>{words, slots, list, kTable}));
    EXPECT_EQ(mem.get32(kTable + ui::kCommands), 0u);
    EXPECT_EQ(mem.get32(kTable), 0u);
    EXPECT_EQ(mem.get32(list), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
