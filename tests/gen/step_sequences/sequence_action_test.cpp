// Entry and per-frame callback of a sequence action: the sequence found through the two tables,
// the flags the entry keeps, the first step loaded with the record-table add allowed; the
// callback's hold, the blink countdown with its registrations and order scan, the placements
// and the per-frame step suppressed by the hit pause.
#include <gtest/gtest.h>

#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/step_sequences.h"
#include "tests/gen/step_sequences/sequence_fixture.h"

namespace orvex::gen::test {
namespace {

namespace seq = step_sequence;
constexpr u32 kOpponentSide = 0x8c0a3644, kTurn = 0x8c0a4b6c, kScriptReset = 0x8c095b80,
              kAnimationStep = 0x8c0aac9c, kRegister = 0x8c0aad10, kTail = 0x8c0aad2c,
              kLoader = 0x8c0aec7c, kSequenceStep = 0x8c0af75a;
constexpr u32 kTask = 0x8c520000;
constexpr u32 kBlockA = 0x8c580000, kBlockB = 0x8c590000;
constexpr u32 kActorD = 0x100 | 0 << 2 | 1 << 4;  // side 0, slot 1

class SequenceAction : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        for (u32 a : {kTurn, kScriptReset, kAnimationStep, kRegister, kTail, kLoader, kSequenceStep}) stubs.stub(a);
        stubs.stub(kOpponentSide, returns(1));
        mem.put32(kTask + task::kData, kActor);
        mem.put32(kActor + actor::kDescriptor, kActorD);
        mem.put32(seq::kSequencesA, kBlockA);
        mem.put32(seq::kSequencesB, kBlockB);
    }
    void run_fn(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
};

TEST_F(SequenceAction, EntryFindsTheSequenceThroughItsTable) {
    struct Case {
        u32 action;
        u32 offset_at, offset;
        u32 cursor;
        bool opponent;
    };
    const Case cases[] = {
        {288, kBlockA + 2, 0x40, kBlockA + 0x40, false},
        {303, kBlockA + 32, 0x81, kBlockA + 0x80, false},  // an odd offset drops bit 0
        {293, kBlockA + 12, 0x60, kBlockA + 0x60, true},
        {295, kBlockA + 16, 0x62, kBlockA + 0x62, false},
        {304, kBlockB + 2, 0x20, kBlockB + 0x20, false},
        {310, kBlockB + 14, 0x24, kBlockB + 0x24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        mem.put16(kActor + seq::kAction, u16(c.action));
        mem.put16(c.offset_at, u16(c.offset));
        mem.put8(player::record(1) + player::kComboFlag, 5);
        run_fn(fn_8c0af238);
        EXPECT_EQ(mem.get32(kActor + seq::kCursor), c.cursor);
        EXPECT_EQ(mem.get8(player::record(1) + player::kComboFlag), c.opponent ? 0u : 5u);
        std::vector<u32> expected;
        if (c.opponent) expected = {kOpponentSide, kTurn};
        for (u32 t : {kListsClear, kScriptReset, kLoader}) expected.push_back(t);
        EXPECT_EQ(targets(), expected);
        EXPECT_EQ(stubs.calls_to(kLoader)[0].r[1], 1u);
    }
}

TEST_F(SequenceAction, EntryKeepsOnlyItsFlagsAndMarksTheEntryFrame) {
    for (u8 status : {u8(0x00), u8(0x80)}) {
        SCOPED_TRACE(status);
        mem.put16(kActor + seq::kAction, 288);
        mem.put16(kBlockA + 2, 0x40);
        for (u32 off : {0x48cu, 0x490u, 0x494u, 0x270u}) mem.put32(kActor + off, 0xffffffff);
        mem.put8(kActor + actor::kFacing, 0xff);
        mem.put8(kActor + actor::kStatus4f0, status);
        mem.put32(kActor + seq::kFlags, 0x5);
        mem.put8(kActor + seq::kEnded, 1);
        run_fn(fn_8c0af238);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), 0x1cu);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags490), 0x3000u);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), 0x101a1u);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), 0x600u);
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), status ? 0xffu : 0xc3u);
        EXPECT_EQ(list(seq::kList1).size(), 1u);
        EXPECT_EQ(mem.get32(kActor + seq::kList1 + 4), seq::kAlwaysCheck);
        EXPECT_EQ(mem.get32(kActor + seq::kFlags), seq::kEntryFrame | 0x5);
        EXPECT_EQ(mem.get8(kActor + seq::kEnded), 0u);
    }
}

TEST_F(SequenceAction, BlinkCountdownRegistersTwoFramesInTwoOut) {
    mem.put32(kActor + seq::kStepWord, seq::kBlinking);
    mem.put8(kActor + seq::kBlinkCount, 3);
    mem.put16(kActor + actor::kSignalF2, 0xffff);
    struct Frame {
        s8 count_after;
        bool registered, ran_on;
    };
    const Frame frames[] = {{2, true, true}, {1, false, true}, {0, false, true}, {-1, false, true}, {-1, false, false}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        run_fn(fn_8c0af3ec);
        EXPECT_EQ(s8(mem.get8(kActor + seq::kBlinkCount)), frames[i].count_after);
        EXPECT_EQ(stubs.calls_to(kRegister).size(), frames[i].registered ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kTail).size(), frames[i].ran_on ? 1u : 0u);
    }
    EXPECT_EQ(mem.get16(kActor + actor::kSignalF2), 173u);
    EXPECT_EQ(mem.get8(kActor + actor::kSignalF6), 14u);
    EXPECT_EQ(mem.get8(kActor + actor::kStatus4f0) & 0x10, 0x10u);
}

TEST_F(SequenceAction, OrderScanAtCount30MarksTheFirstFighterStillIn) {
    struct Case {
        const char* what;
        std::vector<u8> out;  // status bit 7 per order position
        u32 bits;
    };
    const Case cases[] = {
        {"first still in", {0, 0, 0}, 0},
        {"second", {0x80, 0, 0}, 0x200000},
        {"third", {0x80, 0x80, 0}, 0x400000},
        {"none", {0x80, 0x80, 0x80}, 0},
    };
    const u32 player = player::record(0);
    mem.put8(player + player::kSize, 3);
    for (u32 j = 0; j < 3; ++j) {
        mem.put8(player + player::kOrder + j, u8(2 - j));  // order: slots 2, 1, 0
        mem.put32(player + player::kFighterContext + 4 * (2 - j), 0x8c5a0000 + 0x100 * j);
        mem.put32(0x8c5a0000 + 0x100 * j + task::kData, 0x8c5b0000 + 0x1000 * j);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 j = 0; j < 3; ++j) mem.put8(0x8c5b0000 + 0x1000 * j + actor::kStatus4f0, c.out[j]);
        mem.put32(kActor + seq::kStepWord, seq::kBlinking);
        mem.put8(kActor + seq::kBlinkCount, 31);
        mem.put32(kActor + actor::kActionFlags498, 0);
        run_fn(fn_8c0af3ec);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.bits);
    }
}

TEST_F(SequenceAction, CallbackHoldsPlacesAndStepsUnlessPaused) {
    struct Case {
        const char* what;
        u32 flags, step_word, flags494;
        s32 motion_y;
        u32 linked;
        bool held, stepped;
        u32 add_bits;
    };
    const Case cases[] = {
        {"hold by bit 7", 0x80, 0x0040, 0, 5, 0, true, true, 4},
        {"hold until vertical, moving", seq::kHoldUntilVertical, 0x0000, 0, 5, 0, false, true, 0},
        {"hold until vertical, still", seq::kHoldUntilVertical, 0x00c0, 0, 0, 0, true, true, 12},
        {"placements", 0, 0x0300, 0, 0, kLinked, false, true, 0},
        {"hit pause", 0, 0x0000, 0x8000000, 0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + seq::kFlags, c.flags);
        mem.put32(kActor + seq::kStepWord, c.step_word);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + actor::kVelocityY, u32(c.motion_y));
        mem.put32(kActor + actor::kVelocityX, 7);
        mem.put32(kActor + actor::kAccelX, 7);
        mem.put32(kActor + actor::kWord518, c.linked);
        mem.put32(kLinked + seq::kStepWord, 0x0300);
        mem.put16(kActor + actor::kY, 100);
        mem.put16(kLinked + actor::kY, 100);
        run_fn(fn_8c0af3ec);
        EXPECT_EQ(mem.get32(kActor + actor::kVelocityX), c.held ? 0u : 7u);
        EXPECT_EQ(mem.get32(kActor + actor::kAccelX), c.held ? 0u : 7u);
        std::vector<u32> expected = {kAnimationStep, kRegister, kRecordAdd};
        if (c.stepped) expected.push_back(kSequenceStep);
        expected.push_back(kTail);
        EXPECT_EQ(targets(), expected);
        EXPECT_EQ(stubs.calls_to(kRecordAdd)[0].r[1], c.add_bits);
        EXPECT_EQ(stubs.calls_to(kAnimationStep)[0].r[1], kTask);
        if (c.stepped) EXPECT_EQ(stubs.calls_to(kSequenceStep)[0].r[1], 0u);
        if (c.linked) {
            EXPECT_EQ(mem.get16(kActor + actor::kY), 672u);
            EXPECT_EQ(mem.get16(kLinked + actor::kY), 672u);
            EXPECT_EQ(mem.get32(kActor + seq::kStepWord), 0x0200u);  // bit 8 cleared, bit 9 kept
            EXPECT_EQ(mem.get32(kLinked + seq::kStepWord), 0x0100u);
        }
    }
    // Moving vertically ends the hold of bit 6.
    EXPECT_EQ(mem.get32(kActor + seq::kFlags), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
