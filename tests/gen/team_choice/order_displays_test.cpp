// Order display task: cues to the element sequence task, the step element and leader mark of
// each fixed position, the waits, and the final marks.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/order_displays.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kFinished = 0x8c06175a;
constexpr u32 kCopyLong = 0x8c0fc598;
constexpr u32 kCopyWords2 = 0x8c0fc500;
constexpr u32 kRecord = 0x8c18fc78, kWork = 0x8c200000;
constexpr u32 kSeqTask = 0x8c18fcac, kSeqWork = 0x8c200100;
constexpr u32 kInputTask = 0x8c18fce0, kInputWork = 0x8c200200;

class OrderDisplays : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kMovmemWords);
        stubs.allow(kCopyLong);
        stubs.allow(kCopyWords2);
        stubs.stub(kStart, returns(0));
        stubs.stub(kFinished, returns(1));
        task_with_work(kRecord, kWork);
        task_with_work(kSeqTask, kSeqWork);
        task_with_work(kInputTask, kInputWork);
        mem.put32(sel::kSeqTasks + 4, kSeqTask);
        mem.put32(sel::kOrderInputTasks + 4, kInputTask);
        for (u32 i = 0; i < 6; ++i) mem.put32(0x8c110840 + 4 * i, 100 + i);   // step elements
        const u32 columns[9] = {2, 0, 0, 1, 0, 0, 2, 1, 0};                   // [size - 1][slot]
        for (u32 i = 0; i < 9; ++i) mem.put32(0x8c110858 + 4 * i, columns[i]);
        for (u32 i = 0; i < 18; ++i) mem.put32(0x8c1107f8 + 4 * i, 200 + i);  // marks
        mem.put8(kWork, 1);
    }
    // Player 1's team: size, order and the leader's slot (or 3 for none).
    void team(u8 size, std::array<u8, 3> order, u32 leader) {
        const u32 rec = player::record(1);
        mem.put8(rec + player::kSize, size);
        for (u32 k = 0; k < 3; ++k) mem.put8(rec + player::kOrder + k, order[k]);
        for (u32 s = 0; s < 3; ++s) mem.put8(player::team_slot(1, s) + 0x10, s == leader ? 0x80 | s : s);
    }
    void call(u8 phase, s8 count, u8 done) {
        mem.put8(kWork + 1, phase);
        mem.put8(kInputWork + 1, u8(count));
        mem.put8(kInputWork + 3, done);
        mem.put8(kSeqWork + 1, 0x77);
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c06d068));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u8 phase() const { return mem.get8(kWork + 1); }
    u8 cue() const { return mem.get8(kSeqWork + 1); }
};

TEST_F(OrderDisplays, PositionsFollowTheOrderInput) {
    struct Case {
        const char* name;
        u8 size;
        std::array<u8, 3> order;
        u32 leader;
        u8 phase;
        s8 count;
        u8 done;
        std::vector<Call> calls;
        u8 phase_after, cue;
        u32 element;
    };
    const Case cases[] = {
        {"first call: cue 0x10, nothing fixed yet", 3, {0, 1, 2}, 3, 0, 0, 0, {}, 1, 0x10, 0},
        {"team of one, the leader", 1, {0, 0, 0}, 0, 1, 1, 1,
         {{kStart, 103u, 1u, 0u}, {kStart, 200u + 9 + 3 * 2 + 0, 1u, 0u}}, 48, 0x77, 103},
        {"position 0 of three, no leader there", 3, {1, 2, 0}, 0, 1, 1, 0, {{kStart, 105u, 1u, 0u}}, 16, 0x77, 105},
        {"position 1: cue 0x20 first", 3, {1, 2, 0}, 0, 16, 2, 0, {{kStart, 105u, 1u, 0u}}, 32, 0x20, 105},
        {"position 2, the leader last", 3, {1, 2, 0}, 0, 32, 3, 1,
         {{kStart, 105u, 1u, 0u}, {kStart, 200u + 9 + 3 * 2 + 2, 1u, 0u}}, 48, 0x30, 105},
        {"team of two settled at position 1", 2, {1, 0, 2}, 3, 17, 2, 1, {{kStart, 104u, 1u, 0u}}, 48, 0x77, 104},
        {"position not fixed yet", 3, {1, 2, 0}, 3, 17, 1, 0, {}, 17, 0x77, 0},
        {"all placed: cue 0x40, then the wait", 3, {1, 2, 0}, 3, 48, 3, 1, {{kFinished, 0x55u, 0u}}, 50, 0x40, 0x55},
        {"shown", 3, {1, 2, 0}, 3, 50, 3, 1, {}, 50, 0x77, 0x55},
        {"finished", 3, {1, 2, 0}, 3, 80, 3, 1, {}, 80, 0x77, 0x55},
        {"unknown", 3, {1, 2, 0}, 3, 7, 3, 1, {}, 7, 0x77, 0x55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team(c.size, c.order, c.leader);
        mem.put32(kWork + 8, c.element == 0x55 ? 0x55 : 0);
        call(c.phase, c.count, c.done);
        expect_calls(c.calls);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(cue(), c.cue);
        EXPECT_EQ(mem.get32(kWork + 8), c.element);
    }
}

TEST_F(OrderDisplays, FinalMarksForEveryPosition) {
    team(2, {1, 0, 2}, 3);
    mem.put32(kWork + 8, 0);
    stubs.stub(kFinished, returns(0));
    call(64, 2, 1);
    // Columns of team size 2: slot 1 -> 0, slot 0 -> 1.
    expect_calls({{kStart, 104u, 1u, 0u}, {kStart, 200u + 9 + 0 + 0, 1u, 0u},
                  {kStart, 200u + 9 + 3 + 1, 1u, 0u}, {kFinished, 104u, 0u}});
    EXPECT_EQ(phase(), 65);
    stubs.stub(kFinished, returns(1));
    call(65, 2, 1);
    expect_calls({{kFinished, 104u, 0u}});
    EXPECT_EQ(phase(), 80);
}

}  // namespace
}  // namespace orvex::gen::test
