// The extended command check and the command marks: the first check after a clear matches,
// later ones answer from the marks whatever the input, an absent block or index leaves the
// marks alone, marks of indices outside the bitmap, the two rows that enter the check on its
// frame, and one check with the real matcher over a logged motion.
#include <gtest/gtest.h>

#include "gen/records/char_data.h"
#include "gen/tavun_part_06/command_marks.h"
#include "gen/tavun_part_07/extended_check.h"
#include "tests/gen/input_sequences/sequence_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBlock = 0x8c330000;
constexpr u32 kMatcher = 0x8c07e536;
constexpr u32 kBlockLookup = 0x8c0bc664;

class ExtendedCheck : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        stubs.allow(kBlockLookup);
        stubs.allow(0x8c07cc08);
        stubs.allow(0x8c07cc50);
        mem.put32(char_data::kCommandDataBlock, kBlock);
        // Three extended commands; entry 1's offset is odd and names the same sequence as 0x20.
        mem.put16(kBlock, 3);
        mem.put16(kBlock + 2, 0x10);
        mem.put16(kBlock + 4, 0x21);
        mem.put16(kBlock + 6, 0x30);
    }
    u32 check(u32 index, sh4::GuestFn fn = fn_8c07e470) {
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = index;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    u32 state(s32 index) const {
        const u32 word = input::kCommandMarks + 4 * u32(index >> 4);
        return (mem.get32(word) >> (2 * (index & 15))) & 3;
    }
};

TEST_F(ExtendedCheck, AnswersFromTheMarksUntilTheyAreCleared) {
    const struct {
        const char* name;
        s32 index;
        u32 matched;  // the matcher's answer on the first check
        u32 first, later, state;
        u32 sequence;
    } cases[] = {
        {"match", 0, 4, 1, 2, 3, kBlock + 0x10},
        {"no match", 0, 0, 0, 0, 1, kBlock + 0x10},
        {"odd offset", 1, 2, 1, 2, 3, kBlock + 0x20},
        {"index 2", 2, 1, 1, 2, 3, kBlock + 0x30},
        {"negative index reads before the count", -3, 1, 1, 2, 3, kBlock + u32(u16(mem.get16(kBlock - 4)) & 0xfffe)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 w = 0; w < 16; ++w) mem.put32(input::kCommandMarks + 4 * w, 0);
        mem.put32(input::kCommandMarks - 4, 0);
        stubs.stub(kMatcher, returns(c.matched));
        EXPECT_EQ(check(u32(c.index)), c.first);
        const auto calls = stubs.calls_to(kMatcher);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kChannel);
        EXPECT_EQ(calls[0].r[1], c.sequence);
        EXPECT_EQ(calls[0].r[2], 0u);
        EXPECT_EQ(calls[0].r[3], 0u);
        EXPECT_EQ(calls[0].pr, 0x8c07e4e4u);
        EXPECT_EQ(state(c.index), c.state);
        // Whatever the matcher would say now, the marks answer.
        stubs.stub(kMatcher, returns(c.matched ? 0 : 5));
        EXPECT_EQ(check(u32(c.index)), c.later);
        EXPECT_TRUE(stubs.calls_to(kMatcher).empty());
        EXPECT_EQ(state(c.index), c.state);
    }
}

TEST_F(ExtendedCheck, AbsentCommandsLeaveTheMarksAlone) {
    stubs.stub(kMatcher, returns(1));
    const struct {
        const char* name;
        u32 block, index;
    } cases[] = {
        {"no block", 0, 0},
        {"index at the count", kBlock, 3},
        {"index far past the count", kBlock, 0x7fff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(char_data::kCommandDataBlock, c.block);
        mem.clear_logs();
        EXPECT_EQ(check(c.index), 0u);
        EXPECT_TRUE(stubs.calls_to(kMatcher).empty());
        for (const auto& s : mem.stores) EXPECT_LT(s.address, kStackTop);  // its frame only
    }
}

TEST_F(ExtendedCheck, MarkWordsAndBits) {
    const struct {
        s32 index;
        u32 word, shift;
    } cases[] = {
        {0, input::kCommandMarks, 0},         {15, input::kCommandMarks, 30},
        {17, input::kCommandMarks + 4, 2},    {255, input::kCommandMarks + 60, 30},
        {256, input::kCommandMarks + 64, 0},  {-1, input::kCommandMarks - 4, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        mem.put32(c.word, 0x80000000u >> (c.shift == 30 ? 2 : 0));  // a neighbour's bit kept
        const u32 other = mem.get32(c.word);
        fill_registers();
        ctx.r[4] = u32(c.index);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c07cc08));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(c.word), other | 1u << c.shift);
        ASSERT_TRUE(run(fn_8c07cc08));
        EXPECT_EQ(ctx.r[0], 1u);
        ASSERT_TRUE(run(fn_8c07cc50));
        EXPECT_EQ(ctx.r[0], 3u);
        EXPECT_EQ(mem.get32(c.word), other | 3u << c.shift);
        ASSERT_EQ(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[0].pc, 0x8c07cc08u);
        EXPECT_EQ(mem.stores[2].pc, 0x8c07cc50u);
        // The matched bit alone answers 2.
        mem.put32(c.word, other);
        ASSERT_TRUE(run(fn_8c07cc50));
        EXPECT_EQ(ctx.r[0], 2u);
    }
}

// The two inner rows run the rest of the check on a frame the check has set up: pr, then
// channel, index and block at +8, +4 and +0.
TEST_F(ExtendedCheck, InnerRowsOnTheCheckFrame) {
    const auto frame = [&] {
        mem.put32(kStackTop - 4, kCallerPr);
        mem.put32(kStackTop - 8, kChannel);
        mem.put32(kStackTop - 12, 2);
        mem.put32(kStackTop - 16, kBlock);
        for (u32 w = 0; w < 16; ++w) mem.put32(input::kCommandMarks + 4 * w, 0);
    };
    const auto enter = [&](sh4::GuestFn fn) {
        fill_registers();
        ctx.r[15] = kStackTop - 16;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    };
    stubs.stub(kMatcher, returns(1));
    frame();
    EXPECT_EQ(enter(fn_8c07e4ae), 1u);  // from the mark test
    EXPECT_EQ(state(2), 3u);
    EXPECT_EQ(enter(fn_8c07e4ae), 2u);
    EXPECT_TRUE(stubs.calls_to(kMatcher).empty());
    frame();
    EXPECT_EQ(enter(fn_8c07e4c8), 1u);  // straight to the match: only the matched bit
    EXPECT_EQ(state(2), 2u);
    ASSERT_EQ(stubs.calls_to(kMatcher).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kMatcher)[0].r[1], kBlock + 0x30);
    EXPECT_EQ(enter(fn_8c07e4c8), 1u);  // and again: the marks are not asked
}

TEST_F(ExtendedCheck, MatchesALoggedMotionWithTheRealMatcher) {
    stubs.allow(kMatcher);
    stubs.allow(0x8c07f4dc);
    // Extended command 2: direction 2, then direction 4 within 3 frames.
    sequence(kBlock + 0x30, {direction(4, 0), direction(2, 3)});
    log({{2, 4}, {1, 2}});
    EXPECT_EQ(check(2), 1u);
    EXPECT_EQ(check(2), 2u);
    for (u32 w = 0; w < 16; ++w) mem.put32(input::kCommandMarks + 4 * w, 0);
    log({{4, 4}, {1, 2}});  // the newer run outlasts the window
    EXPECT_EQ(check(2), 0u);
    EXPECT_EQ(state(2), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
