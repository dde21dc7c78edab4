// Scene transition steps: each step's calls in order and the callback it leaves, chain A run on
// the system task and on another task, and the parked empty step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/scene_transitions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c300000;
const std::map<u32, std::string> kNames = {
    {0x8c079850, "tasks-reset"}, {0x8c0a0906, "sounds-stop"}, {0x8c0950cc, "scene"},
    {0x8c095750, "dispatch-clear"}};
const std::map<u32, sh4::GuestFn> kSteps = {
    {0x8c0a5ec8, fn_8c0a5ec8}, {0x8c0a5f18, fn_8c0a5f18}, {0x8c0a5f44, fn_8c0a5f44},
    {0x8c0a5f80, fn_8c0a5f80}, {0x8c0a5f98, fn_8c0a5f98}, {0x8c0a5fc8, fn_8c0a5fc8}};

class SceneTransitions : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const auto& [a, name] : kNames) stubs.stub(a);
        for (u32 a : {0x8c079b32u, 0x8c079b50u, 0x8c07a118u}) stubs.allow(a);
    }
    // Runs the task's current callback once; "?" for one that is no step of these chains.
    std::vector<std::string> frame(u32 task) {
        const u32 callback = mem.get32(task + task::kCallback);
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = task;
        if (!kSteps.count(callback)) return {"?"};
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(kSteps.at(callback)));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        std::vector<std::string> out;
        for (const StubCall& c : stubs.calls)
            out.push_back(kNames.at(c.target) + (c.target == 0x8c0950cc ? " " + std::to_string(c.r[0]) : ""));
        return out;
    }
    void start(u32 task, u32 step, u32 saved) {
        mem.put32(task + task::kCallback, step);
        mem.put32(task + task::kSavedCallback, saved);
    }
};

TEST_F(SceneTransitions, ChainASwitchesToSceneTwoThenHandsOver) {
    struct Case {
        const char* name;
        u32 task;
        u32 final_callback;
    };
    const Case cases[] = {
        {"system task: the scene routine follows", task::kSystemTask, 0x8c0ea3ac},
        {"another task: its own saved callback follows", kTask, 0x8c0c0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(task::kSystemTask, 0, 0x8c0d0000);
        start(kTask, 0, 0x8c0c0000);
        mem.put32(c.task + task::kCallback, 0x8c0a5ec8);
        mem.put8(game_state::kSceneGate, 0);
        EXPECT_EQ(frame(c.task), (std::vector<std::string>{"tasks-reset", "sounds-stop", "scene 2"}));
        EXPECT_EQ(mem.get32(task::kSystemTask + task::kSavedCallback), 0x8c0ea3acu);
        EXPECT_EQ(mem.get32(c.task + task::kCallback), 0x8c0a5f18u);
        EXPECT_EQ(frame(c.task), (std::vector<std::string>{"dispatch-clear"}));
        EXPECT_EQ(mem.get32(c.task + task::kCallback), 0x8c0a5f44u);
        EXPECT_EQ(mem.get8(game_state::kSceneGate), 0);
        EXPECT_EQ(frame(c.task), (std::vector<std::string>{"tasks-reset", "sounds-stop"}));
        EXPECT_EQ(mem.get8(game_state::kSceneGate), 0xff);
        EXPECT_EQ(mem.get32(c.task + task::kCallback), c.final_callback);
    }
}

TEST_F(SceneTransitions, ChainAHandsOverToTheSavedCallbackOfTheLastFrame) {
    start(kTask, 0x8c0a5ec8, 0x8c0c0000);
    frame(kTask);
    frame(kTask);
    mem.put32(kTask + task::kSavedCallback, 0x8c0c1234);
    frame(kTask);
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0c1234u);
}

TEST_F(SceneTransitions, ChainBParksOnTheEmptyStep) {
    start(kTask, 0x8c0a5f80, 0x8c0c0000);
    EXPECT_TRUE(frame(kTask).empty());
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0a5f98u);
    EXPECT_EQ(frame(kTask), (std::vector<std::string>{"dispatch-clear"}));
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0a5fc8u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(frame(kTask).empty());
        EXPECT_TRUE(mem.stores.size() == 0 || mem.stores.back().address >= kStackTop - 64);
        EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0a5fc8u);
    }
}

TEST_F(SceneTransitions, EmptyStepChangesNothing) {
    fill_registers();
    const sh4::Ctx before = regs();
    const u64 cycles = ctx.cycles;
    ASSERT_TRUE(run(fn_8c0a5fc8));
    EXPECT_TRUE(mem.stores.empty());
    expect_kept(before, {});
    EXPECT_EQ(ctx.cycles - cycles, 3u);  // the entry and the return
}

}  // namespace
}  // namespace orvex::gen::test
