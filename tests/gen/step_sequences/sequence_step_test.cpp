// The check-list runner and the per-frame sequence step: which list runs, the entry frame, the
// landing actions, the next step with its kind 6/7 handling, and the end handling with its
// special next actions.
#include <gtest/gtest.h>

#include "gen/records/player.h"
#include "gen/tavun_part_10/step_sequences.h"
#include "tests/gen/step_sequences/sequence_fixture.h"

namespace orvex::gen::test {
namespace {

namespace seq = step_sequence;
constexpr u32 kCellWrite = 0x8c0cf610, kA029 = 0x8c0c6338, kContextOf = 0x8c0a377a,
              kOpponentSide = 0x8c0a3644, kLandingInput = 0x8c0aaf3c, kBookReset = 0x8c0ac774;
constexpr u32 kFightFlags = 0x8c35bf24;
constexpr u32 kContext = 0x8c570000;
constexpr u32 kActorD = 0x100 | 1 << 2 | 2 << 4;  // side 1, slot 2

class SequenceStep : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        for (u32 a : {kCellWrite, kA029, kLandingInput, kBookReset}) stubs.stub(a);
        stubs.stub(kContextOf, returns(kContext));
        stubs.stub(kOpponentSide, returns(0));
        stubs.allow(0x8c0af6a4);
        stubs.allow(0x8c0aec7c);
        mem.put32(kActor + actor::kDescriptor, kActorD);
    }
    // Check k answers `answer`.
    void check_answers(u32 k, u32 answer) { stubs.stub(kChecks + 0x10 * k, returns(answer)); }
    void put_list(u32 which, std::vector<u32> checks) {
        mem.put8(kActor + which, u8(checks.size()));
        for (std::size_t i = 0; i < checks.size(); ++i) {
            mem.put32(kActor + which + 4 + 4 * u32(i), kChecks + 0x10 * checks[i]);
        }
    }
    void step(u32 mode) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = 0x1200 | mode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0af75a));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    u32 signal() const { return mem.get16(kActor + actor::kSignalF2); }
};

TEST_F(SequenceStep, RunnerStopsAtTheFirstCheckThatHolds) {
    struct Case {
        const char* what;
        u32 mode;
        std::vector<u32> answers;  // of checks 0, 1, 2 in list order
        u32 r0;
        std::size_t called;
    };
    const Case cases[] = {
        {"list 2 by mode 1, second holds", 1, {0, 1, 1}, 1, 2},
        {"a zero low byte still holds", 0x101, {0x100, 0, 0}, 1, 1},
        {"none holds", 0, {0, 0, 0}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 k = 0; k < 3; ++k) check_answers(k, c.answers[k]);
        put_list(seq::kList1, {0, 1, 2});
        put_list(seq::kList2, {0, 1, 2});
        if ((c.mode & 0xff) == 1) put_list(seq::kList1, {});
        else put_list(seq::kList2, {});
        stubs.calls.clear();
        ctx.r[4] = kActor;
        ctx.r[5] = c.mode;
        ASSERT_TRUE(run(fn_8c0af6a4));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), c.called);
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.r[0], kActor);
    }
    put_list(seq::kList1, {});
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0af6a4));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(SequenceStep, EntryFrameEndMarkerAndEndedSequenceDoNothingElse) {
    put_list(seq::kList1, {0});
    put_list(seq::kList2, {0});
    check_answers(0, 1);
    struct Case {
        const char* what;
        u32 flags, step_word;
        u8 ended;
        u32 mode;
        u32 flags_after, step_word_after;
    };
    const Case cases[] = {
        {"entry frame, mode 1", seq::kEntryFrame | 5, 0x0001, 0, 1, seq::kEntryFrame | 5, 0x0001},
        {"entry frame, mode 0", seq::kEntryFrame | 5, 0x0001, 0, 0, 5, 0x0001},
        {"at the end marker", seq::kEntryFrame, 0x8001, 0, 0, seq::kEntryFrame, 0x8001},
        {"ended", 0, 0x0001, 1, 0, 0, 0x0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + seq::kFlags, c.flags);
        mem.put32(kActor + seq::kStepWord, c.step_word);
        mem.put8(kActor + seq::kEnded, c.ended);
        step(c.mode);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(kActor + seq::kFlags), c.flags_after);
        EXPECT_EQ(mem.get32(kActor + seq::kStepWord), c.step_word_after);
    }
}

TEST_F(SequenceStep, LandingOnTheGroundStartsALandingAction) {
    struct Case {
        const char* what;
        s16 y;
        u8 status;
        u32 flags498;
        u32 action;  // 0: the next step is loaded
    };
    const Case cases[] = {
        {"y 671: next step", 671, 0, 0x400, 0},
        {"y 672 with bit 10: 293", 672, 0, 0xc00, 293},
        {"y 700 with bit 11: 294", 700, 0, 0x800, 294},
        {"no landing bit", 700, 0, 0, 0},
        {"status bit 7 skips the test", 700, 0x80, 0x400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_list(seq::kList1, {0});
        check_answers(0, 1);
        put_sequence({0x0000, 0x0000, 9, 0x8000, 5, 5});
        mem.put32(kActor + seq::kFlags, 0);
        mem.put32(kActor + seq::kStepWord, 0x0000);
        mem.put8(kActor + seq::kEnded, 0);
        mem.put16(kActor + actor::kY, u16(c.y));
        mem.put8(kActor + actor::kStatus4f0, c.status);
        mem.put32(kActor + actor::kActionFlags498, c.flags498 | 1);
        mem.put16(kActor + actor::kSignalF2, 0xffff);
        step(0);
        if (c.action) {
            EXPECT_EQ(signal(), c.action);
            EXPECT_EQ(mem.get16(kActor + seq::kAction), c.action);
            EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 1u);
            EXPECT_EQ(targets(), (std::vector<u32>{kChecks, kLandingInput, kCellWrite}));
            const StubCall cell = stubs.calls_to(kCellWrite)[0];
            EXPECT_EQ(cell.r[0], kActor + actor::kCells28c);
            EXPECT_EQ(cell.r[1], 1u);
            EXPECT_EQ(cell.r[2], 0u);
            EXPECT_EQ(mem.get32(kActor + seq::kCursor), kSequence);  // no step loaded
        } else {
            EXPECT_EQ(mem.get32(kActor + seq::kCursor), kSequence + 6);
            EXPECT_EQ(mem.get16(kActor + seq::kAnimation), 9u);
        }
    }
}

TEST_F(SequenceStep, StepKinds6And7ClearCell1AndMaySendTheFightEvent) {
    struct Case {
        const char* what;
        u16 flags;
        s16 cell3;
        bool event, cleared;
    };
    const Case cases[] = {
        {"kind 6, cell 3 = 5", 0x0006, 5, true, true},
        {"kind 7, cell 3 = 4", 0x0007, 4, false, true},
        {"kind 5", 0x0005, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_list(seq::kList1, {0});
        check_answers(0, 1);
        put_sequence({0x0000, c.flags, 3});
        mem.put32(kActor + seq::kStepWord, 0);
        mem.put32(kActor + seq::kFlags, 0);
        mem.put16(kActor + actor::kY, 0);
        mem.put16(kActor + actor::kCells28c + 6, u16(c.cell3));
        step(0);
        const auto events = stubs.calls_to(kA029);
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events[0].r[0], 49u);
            EXPECT_EQ(events[0].stack[0], kContext);
            EXPECT_EQ(events[0].stack[1], 0u);
            EXPECT_EQ(events[0].stack[2], 0u);
            EXPECT_EQ(stubs.calls_to(kContextOf)[0].r[0], kActorD);
        }
        EXPECT_EQ(stubs.calls_to(kCellWrite).size(), c.cleared ? 1u : 0u);
    }
}

TEST_F(SequenceStep, EndHandlingChoosesTheNextAction) {
    struct Case {
        const char* what;
        u16 marker, in_fight, out_of_fight;
        u8 status, latch;
        u32 state490, flags494, fight_flags;
        u8 order0;
        u32 signal, action;
        u8 signal_f6, latch_after;
        u32 toggles;  // bits 18-19 of seq_flags_530
        bool slot_reset;
    };
    const Case cases[] = {
        {"in fight: the first halfword", 0x8005, 300, 301, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, 0x40000 | 0x80000, false},
        {"out: 301 let through once", 0x800a, 300, 301, 0x80, 0, 0, 0, 0, 0, 301, 301, 9, 0xff, 0x40000 | 0x80000, false},
        {"out: 301 a second time", 0x8000, 300, 301, 0x80, 0xff, 0, 0, 0, 0, 0xffff, 301, 0, 0xff, 0, false},
        {"297", 0x8000, 297, 0, 0, 0, 0, 0, 0, 0, 297, 297, 0, 0, 0, false},
        {"298 held: 322", 0x8000, 298, 0, 0, 0, 0x2000, 0, 0, 0, 322, 322, 0, 0, 0, false},
        {"5, not first in order: 66", 0x8000, 5, 0, 0, 0, 0, 0, 0, 0, 66, 66, 4, 0, 0, false},
        {"0, not first, status bit 6: slot reset", 0x8000, 0, 0, 0x40, 0, 0, 0x180, 0, 0, 66, 66, 4, 0, 0, true},
        {"5, first, fight flags: slot reset", 0x8000, 5, 0, 0x40, 0, 0, 0x180, 0x100, 2, 5, 5, 0, 0, 0, true},
        {"5, first, bit 8: 296", 0x8000, 5, 0, 0, 0, 0, 0x100, 0, 2, 296, 296, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_list(seq::kList1, {0});
        check_answers(0, 1);
        put_sequence({c.marker, c.in_fight, c.out_of_fight});
        mem.put32(kActor + seq::kStepWord, 0);
        mem.put32(kActor + seq::kFlags, 0);
        mem.put8(kActor + seq::kEnded, 0);
        mem.put16(kActor + actor::kY, 0);
        mem.put8(kActor + actor::kStatus4f0, c.status);
        mem.put8(kActor + actor::kByte57f, c.latch);
        mem.put8(kActor + actor::kSignalF6, 0);
        mem.put8(kActor + actor::kFacing, 0x82);
        mem.put32(kActor + actor::kStateFlags490, c.state490);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kFightFlags, c.fight_flags);
        mem.put8(player::record(1) + player::kOrder, c.order0);
        mem.put8(player::record(0) + player::kComboFlag, 7);
        mem.put16(player::team_slot(1, 2) + player::kSlotStun, 0xffff);
        mem.put16(kActor + actor::kWord4ba, 9);
        step(0);
        EXPECT_EQ(mem.get8(kActor + seq::kEnded), 1u);
        EXPECT_EQ(signal(), c.signal);
        EXPECT_EQ(mem.get16(kActor + seq::kAction), c.action);
        EXPECT_EQ(mem.get8(kActor + actor::kSignalF6), c.signal_f6);
        EXPECT_EQ(mem.get8(kActor + actor::kByte57f), c.latch_after);
        EXPECT_EQ(mem.get32(kActor + seq::kFlags) & 0xc0000, c.toggles);
        EXPECT_EQ(mem.get16(player::team_slot(1, 2) + player::kSlotStun), c.slot_reset ? 1u : 0xffffu);
        EXPECT_EQ(mem.get16(kActor + actor::kWord4ba), c.slot_reset ? 0u : 9u);
        if (c.slot_reset) {
            EXPECT_EQ(mem.get8(kActor + actor::kStatus4f0) & 0x40, 0u);
            EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494) & 0x180, 0u);
        }
        const bool follow = c.in_fight == 297 || c.in_fight == 298 || c.signal == 66 || c.action == 5 || c.action == 296;
        if (follow) EXPECT_EQ(mem.get8(kActor + actor::kFacing), 0x02u);
        if (c.status & 0x80 || c.in_fight == 297 || c.in_fight == 298) {
            EXPECT_EQ(mem.get8(player::record(0) + player::kComboFlag), 0u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
