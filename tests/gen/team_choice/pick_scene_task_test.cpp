// Member pick scene task: the opening elements, the waits, the creation of the per-player tasks
// with their work records, the countdown and the finish.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/pick_scene_task.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kFinished = 0x8c06175a;
constexpr u32 kReinit = 0x8c061388;
constexpr u32 kRecordsReset = 0x8c060ff2;
constexpr u32 kClearBits = 0x8c095750;
constexpr u32 kTriangle = 0x8c010978;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kCopyLong = 0x8c0fc598;
constexpr u32 kScene = 0x8c18fc44;
constexpr u32 kRecords = 0x8c18fd00;  // created tasks, 0x34 apart
constexpr u32 kWorks = 0x8c210000;    // their work records, 0x100 apart

class PickSceneTask : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kMovmemWords);
        stubs.allow(kCopyLong);
        for (u32 t : {kStart, kReinit, kRecordsReset, kClearBits, kTriangle}) stubs.stub(t);
        for (u32 i = 0; i < 6; ++i) {
            mem.put32(0x8c11065c + 4 * i, 200 + i);  // openings
            mem.put32(0x8c110674 + 4 * i, 300 + i);  // markers
        }
        for (u32 i = 0; i < 18; ++i) {
            mem.put32(0x8c1105cc + 4 * i, 0xaaaa0000 + 10 * i);  // origin x
            mem.put32(0x8c110614 + 4 * i, 0xbbbb0000 + 20 * i);  // origin y
            mem.put32(0x8c11068c + 4 * i, i % 6);               // backdrops
        }
        mem.put_float(0x8c06a69c, 1.0f);
        mem.put_float(0x8c06a6e4, 2.0f);
        mem.put_float(0x8c06a8e8, 3.0f);
        mem.put_float(0x8c06aa00, 4.0f);
        mem.put_float(0x8c06aae0, 5.0f);
        std::vector<StubResult> created;
        for (u32 i = 0; i < 16; ++i) {
            mem.put32(kRecords + 0x34 * i + 0x10, kWorks + 0x100 * i);
            created.push_back(returns(kRecords + 0x34 * i));
        }
        stubs.script(kCreate, created);
        sizes(3, 3);
    }
    void sizes(u8 s0, u8 s1) {
        mem.put8(player::record(0) + player::kSize, s0);
        mem.put8(player::record(1) + player::kSize, s1);
    }
    void start(u8 phase) {
        mem.put8(sel::kPickPhase, phase);
        fill_registers();
        ctx.r[4] = kScene;
        mem.clear_logs();
        stubs.calls.clear();
    }
    u32 work(u32 i) const { return kWorks + 0x100 * i; }
    u32 record(u32 i) const { return kRecords + 0x34 * i; }
};

TEST_F(PickSceneTask, FirstFrameStartsTheOpening) {
    struct Case {
        const char* name;
        u8 s0, s1, off0, off1;
        std::vector<u32> markers;
    };
    const Case cases[] = {
        {"both markers", 1, 3, 0, 0, {300, 305}},
        {"player 0's cursor off", 2, 2, 1, 0, {304}},
        {"both off", 3, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sizes(c.s0, c.s1);
        mem.put8(sel::kCursorOff, c.off0);
        mem.put8(sel::kCursorOff + 1, c.off1);
        start(0);
        ASSERT_TRUE(run(fn_8c06a218));
        std::vector<Call> calls = {{kClearBits}, {kTriangle, 0x00ffffffu, 0x00ffffffu, 0x00ffffffu},
                                   {kRecordsReset}, {kStart, 0u, 1u, 0u}, {kStart, 60u, 1u, 0u},
                                   {kStart, 81u, 1u, 0u}, {kStart, 200u + c.s0 - 1, 1u, 0u},
                                   {kStart, 203u + c.s1 - 1, 1u, 0u}};
        for (u32 m : c.markers) calls.push_back({kStart, m, 1u, 0u});
        expect_calls(calls);
        EXPECT_EQ(mem.get8(sel::kPickPhase), 1);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(PickSceneTask, WaitsForTheOpeningAndTheLogo) {
    struct Case {
        const char* name;
        u8 phase;
        std::vector<u32> finished;  // results of the finished tests in turn
        std::vector<u32> calls;
        u8 phase_after;
    };
    const Case cases[] = {
        {"player 0's opening plays", 1, {0}, {kFinished}, 1},
        {"player 1's opening plays", 1, {1, 0}, {kFinished, kFinished}, 1},
        {"both done: the logo starts and is tested", 1, {1, 1, 0}, {kFinished, kFinished, kStart, kFinished}, 3},
        {"logo still playing", 3, {0}, {kFinished}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StubResult> results;
        for (u32 v : c.finished) results.push_back(returns(v));
        stubs.script(kFinished, results);
        sizes(2, 1);
        start(c.phase);
        ASSERT_TRUE(run(fn_8c06a218));
        EXPECT_EQ(targets(), c.calls);
        if (c.phase == 1) {
            EXPECT_EQ(stubs.calls[0].r[0], 201u);
            EXPECT_EQ(stubs.calls[0].r[1], 0u);
        }
        if (c.calls.size() > 1 && c.phase == 1) {
            EXPECT_EQ(stubs.calls[1].r[0], 203u);
        }
        if (c.calls.size() > 2) {
            EXPECT_EQ(stubs.calls[2].r[0], 89u);
            EXPECT_EQ(stubs.calls[3].r[0], 89u);
        }
        EXPECT_EQ(mem.get8(sel::kPickPhase), c.phase_after);
    }
}

TEST_F(PickSceneTask, CreatesThePerPlayerTasks) {
    stubs.stub(kFinished, returns(1));
    sizes(2, 3);
    mem.put16(sel::kCountdownSeconds, 10);
    mem.put16(sel::kCountdownFrames, 60);
    start(3);
    ASSERT_TRUE(run(fn_8c06a218));
    // Element 89 finished: re-initialisation, then the task elements and 15 creates.
    std::vector<Call> calls = {{kFinished, 89u, 0u}, {kReinit}, {kStart, 1u, 1u, 0u},
                               {kStart, 61u, 1u, 0u}, {kStart, 82u, 1u, 0u}};
    const Call creates[] = {
        {kCreate, 0x8c06acf4u, 0x8c1106d4u, 10u, 12u, 0u}, {kCreate, 0x8c06acf4u, 0x8c1106d4u, 10u, 12u, 0u},
        {kCreate, 0x8c06b1e0u, 0x8c1106d8u, 11u, 3u, 0u},  {kCreate, 0x8c06b1e0u, 0x8c1106e8u, 11u, 3u, 0u},
        {kCreate, 0x8c06c2a4u, 0x8c1106f8u, 12u, 144u, 0u}, {kCreate, 0x8c06c2a4u, 0x8c110704u, 12u, 144u, 0u},
    };
    for (const Call& c : creates) calls.push_back(c);
    for (u32 i = 0; i < 5; ++i) calls.push_back({kCreate, 0x8c06b94cu, 0x8c1106d4u, 13u, 180u, 0u});
    for (u32 i = 0; i < 2; ++i) calls.push_back({kCreate, 0x8c06b4a2u, 0x8c110710u, 14u, 148u, 0u});
    for (u32 i = 0; i < 2; ++i) calls.push_back({kCreate, 0x8c06b886u, 0x8c110710u, 15u, 144u, 0u});
    expect_calls(calls);
    // Controllers, member picks, side panels.
    for (u32 p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(mem.get8(work(p)), p);
        EXPECT_EQ(mem.get8(work(p) + 1), 0);
        EXPECT_EQ(mem.get32(sel::kPickControlTasks + 4 * p), record(p));
        EXPECT_EQ(mem.get8(work(2 + p)), p);
        EXPECT_EQ(mem.get8(work(2 + p) + 2), 0xff);
        EXPECT_EQ(mem.get32(sel::kMemberPickTasks + 4 * p), record(2 + p));
        EXPECT_EQ(mem.get8(work(4 + p) + 1), 0xff);
        EXPECT_EQ(mem.get_float(work(4 + p) + 8), p == 0 ? 1.0f : 2.0f);
        EXPECT_EQ(mem.get32(sel::kSidePanelTasks + 4 * p), record(4 + p));
    }
    // Slot panels: player 0 (row 1) slots 0-1, player 1 (row 5) slots 0-2.
    const u32 panels[5][3] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 5}, {1, 1, 5}, {1, 2, 5}};
    for (u32 i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const u32 p = panels[i][0], j = panels[i][1], k = panels[i][2];
        const u32 w = work(6 + i);
        EXPECT_EQ(mem.get32(w + 0), p);
        EXPECT_EQ(mem.get32(w + 4), j);
        EXPECT_EQ(mem.get32(w + 8), p + 1);
        EXPECT_EQ(mem.get32(w + 12), 0xffffffffu);
        EXPECT_EQ(mem.get32(w + 16), 0xffffffffu);
        EXPECT_EQ(mem.get32(w + 20), (3 * k + j) % 6);
        EXPECT_EQ(mem.get16(w + 40), u16(10 * (3 * k + j)));
        EXPECT_EQ(mem.get16(w + 42), u16(20 * (3 * k + j)));
        EXPECT_EQ(mem.get_float(w + 44), 3.0f);
        EXPECT_EQ(mem.get32(w + 28), 255u);
        EXPECT_EQ(mem.get32(w + 32), 0xffffffffu);
        EXPECT_EQ(mem.get32(sel::kSlotPanelTasks + 4 * (3 * p + j)), record(6 + i));
    }
    // Sequence and cue tasks.
    EXPECT_EQ(mem.get16(work(11) + 4), 3);
    EXPECT_EQ(mem.get16(work(12) + 4), 389);
    EXPECT_EQ(mem.get8(work(12) + 146), 2);
    EXPECT_EQ(mem.get16(work(12) + 144), 248);
    EXPECT_EQ(mem.get8(work(12) + 1), 0xff);
    EXPECT_EQ(mem.get32(sel::kSeqTasks), record(11));
    EXPECT_EQ(mem.get32(sel::kSeqTasks + 4), record(12));
    EXPECT_EQ(mem.get16(work(14) + 4), 342);
    EXPECT_EQ(mem.get16(work(14) + 6), 409);
    EXPECT_EQ(mem.get_float(work(13) + 8), 4.0f);
    EXPECT_EQ(mem.get_float(work(14) + 8), 5.0f);
    EXPECT_EQ(mem.get32(sel::kElementCueTasks + 4), record(14));
    // The first countdown step ran in the same call.
    EXPECT_EQ(mem.get8(sel::kPickPhase), 32);
    EXPECT_EQ(mem.get16(sel::kCountdownFrames), 59);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(PickSceneTask, CountdownAndFinish) {
    mem.put32(sel::kPickControlTasks, record(0));
    mem.put32(sel::kPickControlTasks + 4, record(1));
    struct Case {
        const char* name;
        u8 phase;
        s16 seconds, frames;
        u8 control0, control1;
        s16 seconds_after, frames_after;
        u16 time_over;
        u8 phase_after, done;
    };
    const Case cases[] = {
        {"a frame", 32, 10, 60, 0x30, 3, 10, 59, 0, 32, 0},
        {"a second", 32, 10, 0, 0x30, 3, 9, 60, 0, 32, 0},
        {"time over", 32, 0, 0, 1, 1, 0, 60, 1, 32, 0},
        {"held at 0", 32, 0, 30, 1, 1, 0, 29, 0, 32, 0},
        {"both controllers finished", 32, 5, 5, 0x30, 0x30, 5, 4, 0, 48, 0},
        {"done", 48, 5, 5, 0, 0, 5, 5, 0, 48, 1},
        {"unknown step", 7, 5, 5, 0, 0, 5, 5, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(sel::kCountdownSeconds, u16(c.seconds));
        mem.put16(sel::kCountdownFrames, u16(c.frames));
        mem.put16(sel::kTimeOver, 0);
        mem.put8(sel::kPickDone, 0);
        mem.put8(work(0) + 1, c.control0);
        mem.put8(work(1) + 1, c.control1);
        start(c.phase);
        ASSERT_TRUE(run(fn_8c06a218));
        expect_calls({});
        EXPECT_EQ(s16(mem.get16(sel::kCountdownSeconds)), c.seconds_after);
        EXPECT_EQ(s16(mem.get16(sel::kCountdownFrames)), c.frames_after);
        EXPECT_EQ(mem.get16(sel::kTimeOver), c.time_over);
        EXPECT_EQ(mem.get8(sel::kPickPhase), c.phase_after);
        EXPECT_EQ(mem.get8(sel::kPickDone), c.done);
    }
}

}  // namespace
}  // namespace orvex::gen::test
