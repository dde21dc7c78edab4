// Team member pick task: idle, computer and taken-over picks, highlight moves with wrapping,
// random jumps, confirmation by button or time-over.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/member_picks.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kAlternatives = 0x8c1107b8;

class MemberPicks : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kMovmemWords);
        stubs.allow(kSmod);
        stubs.stub(kEvent);
        task_with_work(kRecord, kWork);
        mem.put_words(kAlternatives, {1, 2, 0, 2, 0, 1});
        mem.put_float(0x8c06b490, 0.0001f);   // computer pick scale
        mem.put_float(0x8c06b3cc, 0.00005f);  // jump scale
    }
    // Player 1's task and record.
    void start(u8 state, u8 index, u8 human, u8 size, u8 flags, u16 word = 0, u16 pressed = 0,
               u16 time_over = 0) {
        mem.put8(kWork, 1);
        mem.put8(kWork + 1, index);
        mem.put8(kWork + 2, state);
        const u32 rec = player::record(1);
        mem.put8(rec + player::kHuman, human);
        mem.put8(rec + player::kSize, size);
        mem.put8(rec + player::kSelectFlags, flags);
        mem.put8(rec + player::kB1, 2);
        mem.put8(rec + player::kPickedMemberConfirm, 0);
        mem.put8(sel::kShownChar + 1, 0xee);
        mem.put16(sel::kTimeOver, time_over);
        stubs.script(kInput, {returns(word), returns(pressed)});
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
    }
    u8 index() const { return mem.get8(kWork + 1); }
    u8 state() const { return mem.get8(kWork + 2); }
    u8 shown() const { return mem.get8(sel::kShownChar + 1); }
    u8 b1() const { return mem.get8(player::record(1) + player::kB1); }
};

TEST_F(MemberPicks, IdleTaskOnlyCopiesItsTable) {
    start(0xff, 0, 1, 3, 0, 0x0100);
    ASSERT_TRUE(run(fn_8c06b1e0));
    expect_calls({});
    EXPECT_TRUE(global_stores().empty());
    // The table lies at the bottom of the frame.
    const u32 frame = kStackTop - 4 - 44;
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.get32(frame + 4 * i), mem.get32(kAlternatives + 4 * i));
}

TEST_F(MemberPicks, ComputerAndTakenPicks) {
    struct Case {
        const char* name;
        u8 state, human, size, flags;
        std::vector<u32> rands;
        u8 b1;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"computer, one member", 0, 2, 1, 0, {}, 0, {}},
        {"computer, three members", 0, 2, 3, 0, {25000}, 2, {kRand}},
        {"computer, draw modulo 3", 0, 0, 3, 0, {32767}, 0, {kRand}},
        {"computer, pick already made", 1, 2, 3, 0, {}, 2, {}},
        {"human with the pick made", 0, 1, 3, 0x02, {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rand_results(c.rands.empty() ? std::vector<u32>{0} : c.rands);
        start(c.state, 0, c.human, c.size, c.flags);
        ASSERT_TRUE(run(fn_8c06b1e0));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(b1(), c.b1);
        EXPECT_EQ(state(), 1);
        EXPECT_EQ(index(), c.b1);
        EXPECT_EQ(shown(), c.b1);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(MemberPicks, HumanMovesJumpsAndConfirms) {
    struct Case {
        const char* name;
        u8 index, size;
        u16 word, pressed, time_over;
        std::vector<u32> rands;
        u8 index_after, state_after, shown_after;
        std::vector<Call> calls;
        u8 flags_after, b1_after, confirm_byte;
    };
    const Call read_w{kInput, 1u, 2u}, read_p{kInput, 1u, 1u};
    const Call moved{kEvent, 0x125u, 0u}, confirmed{kEvent, 0x126u, 0u};
    const Case cases[] = {
        {"nothing pressed", 1, 3, 0, 0, 0, {}, 1, 0, 1, {read_w, read_p}, 0, 2, 0},
        {"back from 0 wraps to size - 1", 0, 3, 0x0001, 0, 0, {}, 2, 0, 2, {read_w, read_p, moved}, 0, 2, 0},
        {"on from size - 1 wraps to 0", 1, 2, 0x0002, 0, 0, {}, 0, 0, 0, {read_w, read_p, moved}, 0, 2, 0},
        {"both directions: only back", 2, 3, 0x0003, 0, 0, {}, 1, 0, 1, {read_w, read_p, moved}, 0, 2, 0},
        {"random jump", 0, 3, 0, 0x2000, 0, {20000}, 2, 0, 2, {read_w, read_p, {kRand}, moved}, 0, 2, 0},
        {"random jump, first column", 2, 3, 0, 0x2000, 0, {0}, 0, 0, 0, {read_w, read_p, {kRand}, moved}, 0, 2, 0},
        {"jump from an index past the table keeps it", 5, 8, 0, 0x2000, 0, {32767}, 5, 0, 5,
         {read_w, read_p, {kRand}, moved}, 0, 2, 0},
        {"jump lands past a smaller team", 0, 1, 0, 0x2000, 0, {20000}, 0, 0, 0,
         {read_w, read_p, {kRand}, moved}, 0, 2, 0},
        {"confirm", 1, 3, 0x0400, 0, 0, {}, 1, 1, 0xee, {read_w, read_p, confirmed}, 0x02, 1, 0},
        {"confirm with 0x2000 pressed", 0, 3, 0x1000, 0x2000, 0, {}, 0, 1, 0xee, {read_w, read_p, confirmed}, 0x02, 0, 1},
        {"time over confirms", 2, 3, 0x0001, 0, 1, {}, 2, 1, 0xee, {read_w, read_p, confirmed}, 0x02, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rand_results(c.rands.empty() ? std::vector<u32>{0} : c.rands);
        start(0, c.index, 1, c.size, 0, c.word, c.pressed, c.time_over);
        mem.put8(player::record(1) + player::kB1, 2);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c06b1e0));
        expect_calls(c.calls);
        EXPECT_EQ(index(), c.index_after);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(shown(), c.shown_after);
        EXPECT_EQ(mem.get8(player::record(1) + player::kSelectFlags), c.flags_after);
        EXPECT_EQ(b1(), c.b1_after);
        EXPECT_EQ(mem.get8(player::record(1) + player::kPickedMemberConfirm), c.confirm_byte);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
