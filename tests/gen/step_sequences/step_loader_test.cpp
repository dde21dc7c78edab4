// The step loader: check lists from the step and flag words, the default check, the record-table
// add and its count rewrite, the ground placements, bit 13 and the state-flag mode, the carried
// bit 14, and end markers.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/step_sequences.h"
#include "tests/gen/step_sequences/sequence_fixture.h"

namespace orvex::gen::test {
namespace {

namespace seq = step_sequence;

class StepLoader : public SequenceTest {
protected:
    void load(u32 mode = 1) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = 0xabcd0000 | mode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0aec7c));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

TEST_F(StepLoader, ChecksGoToTheirListsInBitOrder) {
    struct Case {
        const char* what;
        u16 step, flags;
        std::vector<u32> list1, list2;
        bool bit17;
    };
    const Case cases[] = {
        {"bit 1 alone: both lists", 0x0002, 0, {1}, {1}, false},
        {"bit 5 alone: list 2", 0x0020, 0, {}, {5}, true},
        {"flag bits 4 and 5", 0, 0x0030, {9}, {10}, true},
        {"bits 0, 2, 4, 10, 11 and flag 6, 8, 10", 0x0c15, 0x0540, {0, 2, 4, 6, 7, 11}, {}, false},
        {"bits 12 and flag 7, 9, 11", 0x1000, 0x0a80, {}, {8, 12, 14, 16}, true},
        {"bit 3 and flag 4", 0x0008, 0x0010, {3, 9}, {3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + seq::kFlags, 0);
        put_sequence({c.step, c.flags, 7});
        load();
        EXPECT_EQ(list(seq::kList1), c.list1);
        EXPECT_EQ(list(seq::kList2), c.list2);
        EXPECT_EQ(bool(mem.get32(kActor + seq::kFlags) & seq::kList2Last), c.bit17);
        EXPECT_EQ(mem.get32(kActor + seq::kCursor), kSequence + 6);
        EXPECT_EQ(mem.get32(kActor + seq::kStepWord), u32(c.flags) << 16 | c.step);
    }
}

TEST_F(StepLoader, NoCheckLeavesTheNeverEndingDefault) {
    struct Case {
        const char* what;
        u16 step;
        u32 mode;
        u32 count;
        u32 add_bits;  // 0: no record-table add
    };
    const Case cases[] = {
        {"no tag", 0x0000, 1, 1, 0},
        {"tag 1", 0x0040, 1, 0, 4},
        {"tag 3", 0x00c0, 1, 0, 12},
        {"tag 2 with mode 0", 0x0080, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_sequence({c.step, 0, 0xfffe});
        load(c.mode);
        EXPECT_EQ(mem.get32(kActor + seq::kList1 + 4), seq::kNeverCheck);
        EXPECT_EQ(mem.get8(kActor + seq::kList1), c.count);
        EXPECT_EQ(mem.get8(kActor + seq::kList2), 0u);
        const auto adds = stubs.calls_to(kRecordAdd);
        ASSERT_EQ(adds.size(), c.add_bits ? 1u : 0u);
        if (c.add_bits) {
            EXPECT_EQ(adds[0].r[0], kActor);
            EXPECT_EQ(adds[0].r[1], c.add_bits);
        }
        // The animation number, sign-extended, on the actor's animation record.
        const auto requests = stubs.calls_to(kAnimationRequest);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].r[0], 0xfffffffeu);
        EXPECT_EQ(requests[0].r[1], kActor + 0x268);
        EXPECT_EQ(mem.get16(kActor + seq::kAnimation), 0xfffeu);
    }
}

TEST_F(StepLoader, EndMarkerKeepsTheKindAndTheLists) {
    put_sequence({0x8005, 0x012c, 0x012d});
    mem.put32(kActor + seq::kStepWord, 0xfff58321);  // kind 5, old bit 14 clear
    mem.put8(kActor + seq::kList1, 2);
    load();
    EXPECT_EQ(mem.get32(kActor + seq::kCursor), kSequence + 2);
    EXPECT_EQ(mem.get32(kActor + seq::kStepWord), 0x00058005u);
    EXPECT_EQ(mem.get8(kActor + seq::kList1), 2u);
    EXPECT_TRUE(stubs.calls.empty());
    // Bit 14 of the old word carries into an end marker too.
    put_sequence({0x8001});
    mem.put32(kActor + seq::kStepWord, 0x00034000);
    load();
    EXPECT_EQ(mem.get32(kActor + seq::kStepWord), 0x0003c001u);
}

TEST_F(StepLoader, Bit13StateModeAndGroundPlacements) {
    struct Case {
        const char* what;
        u16 step, flags;
        u32 seq_flags;
        u8 status;
        u32 linked;
        bool bit13;
        u32 state_after;
        s16 y, linked_y;
    };
    const u32 state = 0xffffffff;
    const Case cases[] = {
        {"bit 13 set", 0x2000, 0x0000, 0, 0x3f, kLinked, true, state, 100, 100},
        {"bit 13 with status 0x40", 0x2000, 0x0000, 0, 0x40, kLinked, false, state, 100, 100},
        {"bit 13 suppressed", 0x2000, 0x0000, seq::kNoBit13, 0, kLinked, false, state, 100, 100},
        {"mode 1 clears bits 2-4", 0, 0x1000, 0, 0, kLinked, false, state & ~0x1cu, 100, 100},
        {"mode 2 leaves bit 3", 0, 0x2000, 0, 0, kLinked, false, (state & ~0x1cu) | 8, 100, 100},
        {"mode 3 leaves the word", 0, 0x3000, 0, 0, kLinked, false, state, 100, 100},
        {"bits 8 and 9", 0x0300, 0, 0, 0, kLinked, false, state, 672, 672},
        {"bit 9 without a linked actor", 0x0200, 0, 0, 0, 0, false, state, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_sequence({c.step, c.flags, 1});
        mem.put32(kActor + seq::kFlags, c.seq_flags);
        mem.put8(kActor + actor::kStatus4f0, c.status);
        mem.put32(kActor + actor::kActionFlags498, c.bit13 ? 0 : 0x2000);
        mem.put32(kActor + actor::kStateFlags48c, state);
        mem.put32(kActor + actor::kWord518, c.linked);
        mem.put16(kActor + actor::kY, 100);
        mem.put16(kLinked + actor::kY, 100);
        load();
        EXPECT_EQ(bool(mem.get32(kActor + actor::kActionFlags498) & 0x2000), c.bit13);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), c.state_after);
        EXPECT_EQ(s16(mem.get16(kActor + actor::kY)), c.y);
        EXPECT_EQ(s16(mem.get16(kLinked + actor::kY)), c.linked_y);
    }
}

// A seventh check for one list is dropped: list 2, right behind list 1's six entries, stays
// untouched.
TEST_F(StepLoader, ASeventhCheckForOneListIsDropped) {
    put_sequence({0x0c15, 0x0550, 0});  // list 1: 0, 2, 4, 6, 7, 9, 11, 13
    load();
    EXPECT_EQ(list(seq::kList1), (std::vector<u32>{0, 2, 4, 6, 7, 9}));
    EXPECT_EQ(mem.get8(kActor + seq::kList2), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
