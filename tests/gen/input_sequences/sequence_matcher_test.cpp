// The input sequence matcher over synthetic change logs: windows, holds, button and
// no-direction tests, the change-log restart's sentinel, sub-sequences chosen by the last
// direction, and the command key and sub-sequence table look-ups it is built on.
#include <gtest/gtest.h>

#include "gen/tavun_part_07/sequence_matcher.h"
#include "tests/gen/input_sequences/sequence_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSequence = 0x8c320000;
constexpr u32 kAlternative0 = 0x8c320100, kAlternative1 = 0x8c320200;

class SequenceMatcher : public SequenceTest {
protected:
    u32 match(u32 sequence, u32 start = 0, u32 nested = 0) {
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = sequence;
        ctx.r[6] = start;
        ctx.r[7] = nested;
        mem.clear_logs();
        EXPECT_TRUE(run(fn_8c07e536));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        // Nothing outside the frames below the stack is written.
        for (const auto& s : mem.stores) EXPECT_LT(s.address, kStackTop);
        return ctx.r[0];
    }
};

TEST_F(SequenceMatcher, OrdinarySteps) {
    using Log = std::vector<std::pair<u16, u16>>;
    const struct {
        const char* name;
        std::vector<Step> steps;
        Log log;
        u32 start;
        u32 consumed;
    } cases[] = {
        {"no steps", {}, {{3, 4}}, 0, 0},
        {"one step on the newest entry", {direction(4, 0)}, {{3, 4}}, 0, 1},
        {"newest entry passed over within the window", {direction(2, 3)}, {{3, 4}, {1, 2}}, 0, 2},
        {"step 0's window covers a passed newest run", {direction(2, 9)}, {{9, 4}, {1, 2}}, 0, 2},
        {"step 0's window one short of the newest run", {direction(2, 8)}, {{9, 4}, {1, 2}}, 0, 0},
        {"two steps back to back", {direction(4, 0), direction(2, 2)}, {{2, 4}, {3, 2}}, 0, 2},
        {"window 0 after a step fails at once", {direction(4, 0), direction(2, 0)}, {{1, 4}, {3, 2}}, 0, 0},
        {"window shorter than the newer run", {direction(4, 0), direction(2, 1)}, {{2, 4}, {3, 2}}, 0, 0},
        {"window covering a passed entry", {direction(4, 0), direction(2, 5)}, {{2, 4}, {3, 0}, {1, 2}}, 0, 3},
        {"window one short of a passed entry", {direction(4, 0), direction(2, 4)}, {{2, 4}, {3, 0}, {1, 2}}, 0, 0},
        {"hold over two runs", {direction(4, 0, 4)}, {{2, 4}, {2, 4}, {2, 0}}, 0, 2},
        {"hold interrupted", {direction(4, 0, 5)}, {{2, 4}, {2, 4}, {2, 0}}, 0, 0},
        {"buttons: mask 0x3f00, value 0x0100", {{0, 0x3f00, 0x0100}}, {{1, 0x0104}}, 0, 1},
        {"no direction: value 0, mask 0x00ff", {{0, 0x00ff, 0}}, {{1, 0x0300}}, 0, 1},
        {"value 0 refuses a direction", {{2, 0x00ff, 0}}, {{1, 0x0004}, {1, 0x0001}, {1, 0x0000}}, 0, 3},
        {"sentinel of a restart ends a search", {direction(4, 0), direction(2, 31)}, {{1, 4}, {0x8000, 0xffff}, {1, 2}}, 0, 0},
        {"sentinel satisfies a hold that reaches it", {{0 | 100 << 5, 0x3f00, 0x0100}}, {{1, 0x0100}, {0x8000, 0xffff}}, 0, 2},
        {"start offset moves the first probe back", {direction(2, 0)}, {{1, 4}, {1, 2}}, 1, 1},
        {"no probe beyond 64 entries", {direction(2, 31)}, {{1, 4}}, 60, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log(c.log);
        sequence(kSequence, c.steps);
        EXPECT_EQ(match(kSequence, c.start), c.consumed);
    }
}

// The step's key test runs on the command key: a diagonal is its own code bit, not the two
// directions it is made of.
TEST_F(SequenceMatcher, DiagonalIsItsOwnCode) {
    sequence(kSequence, {direction(4, 0)});
    log({{1, 5}});
    EXPECT_EQ(match(kSequence), 0u);
    sequence(kSequence, {direction(16, 0)});
    EXPECT_EQ(match(kSequence), 1u);
}

TEST_F(SequenceMatcher, SubSequences) {
    // Newest direction 4: the sub-sequence table of key 4 offers alternative 0 (direction 2,
    // which fails) and alternative 1 (direction 4).
    mem.put32(command::kSubSequenceTables + 0x30, kAlternative0);
    mem.put32(command::kSubSequenceTables + 0x34, kAlternative1);
    sequence(kAlternative0, {direction(2, 0)});
    sequence(kAlternative1, {direction(4, 0)});
    log({{2, 4}, {3, 4}, {3, 8}});
    // The first ordinary step after a leading sub-sequence deducts the run at the slot the frame
    // held before the call: here the newest slot's 2 frames.
    const auto stale_slot = [&] { mem.put32(kStackTop - 4 - 64 + 56, kHead); };

    sequence(kSequence, {sub_step()});
    EXPECT_EQ(match(kSequence), 1u);
    // A second sub-sequence step re-matches the chosen one one entry back without consuming.
    sequence(kSequence, {sub_step(), sub_step()});
    EXPECT_EQ(match(kSequence), 1u);
    // Then an ordinary step: 5 - 2 (stale slot) - 3 (passed entry) leaves it the third entry.
    stale_slot();
    sequence(kSequence, {sub_step(), direction(8, 5)});
    EXPECT_EQ(match(kSequence), 3u);
    stale_slot();
    sequence(kSequence, {sub_step(), direction(8, 4)});
    EXPECT_EQ(match(kSequence), 0u);
    // With the stale slot on the 9-frame entry the same window is spent at once.
    mem.put32(kStackTop - 4 - 64 + 56, (kHead - 3 + 64) % 64);
    put_entry((kHead - 3 + 64) % 64, 9, 0);
    sequence(kSequence, {sub_step(), direction(8, 5)});
    EXPECT_EQ(match(kSequence), 0u);
    // Inside a sub-sequence a sub-sequence step never matches.
    EXPECT_EQ(match(kSequence, 0, 1), 0u);
    sequence(kAlternative1, {sub_step()});
    sequence(kSequence, {sub_step()});
    EXPECT_EQ(match(kSequence), 0u);
}

TEST_F(SequenceMatcher, NoDirectionChoosesTheFirstTable) {
    mem.put32(command::kSubSequenceTables + 0, kAlternative0);
    mem.put32(command::kSubSequenceTables + 4, kAlternative1);
    sequence(kAlternative0, {{0, 0x00ff, 0}});
    sequence(kSequence, {sub_step()});
    log({{1, 0x0100}, {1, 0x0200}});  // no entry has a direction: the scan answers 0
    EXPECT_EQ(match(kSequence), 1u);
}

TEST_F(SequenceMatcher, CommandKey) {
    const struct {
        u32 state, key;
    } cases[] = {
        {0x0000, 0x00}, {0x0004, 0x04}, {0x0005, 0x10}, {0x2f0a, 0x2f80},
        {0xc00f, 0x00}, {0x0103, 0x0100}, {0xffff0108, 0x0108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.state);
        fill_registers();
        ctx.r[4] = c.state;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c07f4dc));
        EXPECT_EQ(ctx.r[0], c.key);
        EXPECT_EQ(ctx.r[15], kStackTop);
        // The table copy lies in the frame; the key is its last store.
        ASSERT_FALSE(mem.stores.empty());
        const auto& last = mem.stores.back();
        EXPECT_EQ(last.address, kStackTop - 4 - 36 + 34);
        EXPECT_EQ(last.value, c.key);
        EXPECT_EQ(last.pc, 0x8c07f4dcu);
        EXPECT_EQ(mem.get_bytes(kStackTop - 40, 32), mem.get_bytes(command::kDirectionCodeTable, 32));
    }
}

TEST_F(SequenceMatcher, SubSequenceTableByKey) {
    for (u32 i = 0; i < 16; ++i) mem.put32(command::kSubSequenceTables + 4 * i, 0x8c400000 + i);
    const struct {
        u32 key, alternative, table_offset;
    } cases[] = {
        {1, 0, 0x00}, {2, 0, 0x18}, {4, 1, 0x30}, {8, 0, 0x38}, {16, 1, 0x08},
        {32, 0, 0x10}, {64, 0, 0x20}, {128, 1, 0x28}, {0, 0, 0x00}, {3, 1, 0x00},
        {0x0104, 0, 0x00}, {0x10004, 0x101, 0x30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "/" << c.alternative);
        fill_registers();
        ctx.r[4] = c.key;
        ctx.r[5] = c.alternative;
        ASSERT_TRUE(run(fn_8c07e806));
        EXPECT_EQ(ctx.r[0], 0x8c400000 + (c.table_offset + 4 * (c.alternative & 0xff)) / 4);
    }
}

}  // namespace
}  // namespace orvex::gen::test
