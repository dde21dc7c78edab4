// Order scene task: the steps of order_phase, the tasks it creates, the countdown with the cue
// follow-up, the final marks, the pause and the closing.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/order_scene_task.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kFinished = 0x8c06175a;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kFade = 0x8c0a1d8e;
constexpr u32 kTriangle = 0x8c010978;
constexpr u32 kScene = 0x8c18fc44;
constexpr u32 kRecords = 0x8c18fd00;  // tasks, 0x34 apart
constexpr u32 kWorks = 0x8c210000;    // works, 0x100 apart

class OrderSceneTask : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.stub(kStart, returns(0));
        stubs.stub(kFinished, returns(0));
        stubs.stub(kFade);
        stubs.stub(kTriangle);
        std::vector<StubResult> created;
        for (u32 i = 0; i < 8; ++i) {
            mem.put32(record(i) + 0x10, work(i));
            created.push_back(returns(record(i)));
        }
        stubs.script(kCreate, created);
        // Tables as the member pick scene and the creates leave them: displays 0-1, inputs 2-3,
        // element cue tasks 4-5, side panels 6-7.
        for (u32 p = 0; p < 2; ++p) {
            mem.put32(sel::kOrderDisplayTasks + 4 * p, record(p));
            mem.put32(sel::kOrderInputTasks + 4 * p, record(2 + p));
            mem.put32(sel::kElementCueTasks + 4 * p, record(4 + p));
            mem.put32(sel::kSidePanelTasks + 4 * p, record(6 + p));
        }
        mem.put8(player::record(0) + player::kSize, 3);
        mem.put8(player::record(1) + player::kSize, 1);
    }
    static u32 record(u32 i) { return kRecords + 0x34 * i; }
    static u32 work(u32 i) { return kWorks + 0x100 * i; }
    void call(u8 phase) {
        mem.put8(sel::kOrderPhase, phase);
        fill_registers();
        ctx.r[4] = kScene;
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c06cae0));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u8 phase() const { return mem.get8(sel::kOrderPhase); }
};

TEST_F(OrderSceneTask, TitleAndTeamSizeElements) {
    call(0);
    expect_calls({{kStart, 90u, 1u, 0u}, {kFinished, 90u, 0u}});
    EXPECT_EQ(phase(), 1);
    stubs.script(kFinished, {returns(1), returns(0)});
    call(1);
    expect_calls({{kFinished, 90u, 0u}, {kStart, 12u, 1u, 0u}, {kStart, 85u, 1u, 0u}, {kStart, 39u, 1u, 0u},
                  {kStart, 86u, 1u, 0u}, {kFinished, 85u, 0u}});
    EXPECT_EQ(mem.get32(sel::kOrderSizeElement), 85u);
    EXPECT_EQ(phase(), 3);
    // A team size outside 1-3 starts nothing and keeps the element waited for.
    mem.put8(player::record(0) + player::kSize, 0);
    mem.put8(player::record(1) + player::kSize, 2);
    stubs.stub(kFinished, returns(0));
    call(2);
    expect_calls({{kStart, 40u, 1u, 0u}, {kStart, 87u, 1u, 0u}, {kFinished, 85u, 0u}});
}

TEST_F(OrderSceneTask, CreatesTheDisplayAndInputTasks) {
    for (u32 i = 0; i < 4; ++i) mem.put_bytes(work(i), {0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee});
    mem.put32(sel::kOrderSizeElement, 85);
    stubs.stub(kFinished, returns(1));
    call(3);
    expect_calls({{kFinished, 85u, 0u}, {kCreate, 0x8c06d068u, 0x8c1106d4u, 10u, 12u, 0u},
                  {kCreate, 0x8c06d068u, 0x8c1106d4u, 10u, 12u, 0u}, {kCreate, 0x8c06d89cu, 0x8c110710u, 11u, 5u, 0u},
                  {kCreate, 0x8c06d89cu, 0x8c110710u, 11u, 5u, 0u}});
    for (u32 p = 0; p < 2; ++p) {
        EXPECT_EQ(mem.get8(work(p)), p);
        EXPECT_EQ(mem.get8(work(p) + 1), 0);
        EXPECT_EQ(mem.get32(work(p) + 4), 0u);
        EXPECT_EQ(mem.get32(sel::kOrderDisplayTasks + 4 * p), record(p));
        EXPECT_EQ(mem.get_bytes(work(2 + p), 6), (std::vector<u8>{u8(p), 0, 0, 0, 0, 0xee}));
        EXPECT_EQ(mem.get32(sel::kOrderInputTasks + 4 * p), record(2 + p));
        EXPECT_EQ(mem.get8(work(6 + p) + 1), 0xff);
    }
    EXPECT_EQ(phase(), 4);
}

TEST_F(OrderSceneTask, CountdownPostsCuesUntilBothOrdersAreShown) {
    struct Case {
        const char* name;
        s8 count0, count1;
        u8 shown0, shown1;
        u8 cue0, cue1;
        u8 phase_after;
    };
    const Case cases[] = {
        {"nothing fixed", 0, 0, 0, 0, 0x00, 0x00, 4},
        {"two and three", 2, 3, 33, 50, 0x20, 0x30, 4},
        {"other counts stay as copied", -1, 4, 50, 0, 0xff, 0x04, 4},
        {"both shown", 3, 1, 50, 50, 0x30, 0x10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(work(2) + 1, u8(c.count0));
        mem.put8(work(3) + 1, u8(c.count1));
        mem.put8(work(4) + 1, 0x40);
        mem.put8(work(5) + 1, 0x40);
        mem.put8(work(0) + 1, c.shown0);
        mem.put8(work(1) + 1, c.shown1);
        mem.put16(sel::kCountdownSeconds, 10);
        mem.put16(sel::kCountdownFrames, 60);
        call(4);
        expect_calls({});
        EXPECT_EQ(mem.get8(work(4) + 1), c.cue0);
        EXPECT_EQ(mem.get8(work(5) + 1), c.cue1);
        EXPECT_EQ(mem.get16(sel::kCountdownFrames), 59);
        EXPECT_EQ(phase(), c.phase_after);
    }
    // The countdown runs out on the 671st call.
    mem.put16(sel::kCountdownSeconds, 10);
    mem.put16(sel::kCountdownFrames, 60);
    mem.put16(sel::kTimeOver, 0);
    mem.put8(work(1) + 1, 0);
    for (u32 n = 1; n <= 671; ++n) {
        call(4);
        if (n == 670) {
            EXPECT_EQ(mem.get16(sel::kTimeOver), 0);
        }
    }
    EXPECT_EQ(mem.get16(sel::kTimeOver), 1);
    EXPECT_EQ(mem.get16(sel::kCountdownSeconds), 0);
}

TEST_F(OrderSceneTask, MarksPauseAndClosing) {
    call(5);
    EXPECT_EQ(mem.get8(work(0) + 1), 64);
    EXPECT_EQ(mem.get8(work(1) + 1), 64);
    EXPECT_EQ(phase(), 6);
    mem.put8(work(0) + 1, 80);
    mem.put8(work(1) + 1, 65);
    call(6);
    EXPECT_EQ(phase(), 6);
    mem.put8(work(1) + 1, 80);
    call(6);
    EXPECT_EQ(phase(), 7);
    EXPECT_EQ(mem.get16(sel::kOrderWaitFrames), 60);
    EXPECT_EQ(mem.get16(sel::kOrderWaitSeconds), 0);
    // The pause: 61 calls without a time-out before.
    mem.put16(sel::kTimeOver, 0);
    u32 calls = 0;
    while (phase() == 7 && calls < 100) {
        call(7);
        ++calls;
    }
    EXPECT_EQ(calls, 61u);
    // After a time-out it lasts one call.
    call(7);
    EXPECT_EQ(phase(), 8);
    // Closing: the element still plays, then it has finished.
    call(8);
    expect_calls({{kFade}, {kStart, 62u, 1u, 0u}, {kFinished, 62u, 0u}});
    EXPECT_EQ(phase(), 9);
    EXPECT_EQ(mem.get8(sel::kOrderDone), 0);
    stubs.stub(kFinished, returns(1));
    call(9);
    expect_calls({{kFinished, 62u, 0u}, {kTriangle, 0u, 0u, 0u}});
    EXPECT_EQ(phase(), 10);
    EXPECT_EQ(mem.get8(sel::kOrderDone), 1);
    mem.put8(sel::kOrderDone, 0);
    call(10);
    expect_calls({});
    EXPECT_EQ(mem.get8(sel::kOrderDone), 1);
    call(11);
    EXPECT_EQ(phase(), 11);
}

}  // namespace
}  // namespace orvex::gen::test
