// The road from entry B through the member pick and fighting-order scenes to the leave routine,
// run frame by frame with the real task system: the scene routines as system_task's callback,
// then the task runner. Inputs are scripted; player 1 lets the order countdown run out.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/pick_scene_flow.h"
#include "gen/tavun_part_06/order_displays.h"
#include "gen/tavun_part_06/order_inputs.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/units.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace oc = order_choice;
namespace od = order_display;

constexpr u32 kSystemTask = task::kSystemTask;
constexpr u32 kFightScene = 0x8c0ca038;
constexpr u32 kElementFinished = 0x8c06175a;

class SceneRoad : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        // Code outside these scenes: resets, sounds, loads, elements, textures and drawing.
        for (u32 t : {0x8c0db304u, 0x8c0db380u, 0x8c0a0906u, 0x8c0a2038u, 0x8c0a1d8eu, 0x8c0a2060u,
                      0x8c0a9c54u, 0x8c0a9cb8u, 0x8c0beb70u, 0x8c0beb96u, 0x8c0bec9cu, 0x8c060b48u,
                      0x8c060bf8u, 0x8c060e54u, 0x8c060ff2u, 0x8c061388u, 0x8c061622u, 0x8c012928u,
                      0x8c0129c0u, 0x8c01306au, 0x8c010978u, 0x8c0941bcu, 0x8c091f22u})
            stubs.stub(t);
        stubs.stub(0x8c06154c, returns(0));
        stubs.stub(kElementFinished, returns(1));
        stubs.stub(0x8c091e82, returns(1));
        stubs.stub(0x8c0bebca, returns(1));
        stubs.stub(0x8c0bd75e, returns(0x8c500000));
        stubs.stub(0x8c0ebeec, returns(0x8c600000));
        rand_results({12000, 25000});
        StubResult input;
        input.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = pressed[{c.r[4], c.r[5]}]; };
        stubs.stub(kInput, input);
        program_image();
        // Two humans with confirmed teams of three, from the character selection.
        mem.put8(gs::kPlayerCount, 2);
        for (u32 p = 0; p < 2; ++p) {
            const u32 rec = player::record(p);
            mem.put8(rec + player::kHuman, 1);
            mem.put8(rec + player::kSize, 3);
            mem.put8(rec + player::kSelectFlags, 0x09);
            for (u32 s = 0; s < 3; ++s) {
                const u32 slot = player::team_slot(p, s);
                mem.put8(slot + player::kSlotCharId, u8(10 * p + s + 1));
                mem.put8(slot + player::kSlotColor, u8(4 * p + s));
                mem.put8(slot + player::kSlotColorCopy, u8(4 * p + s));
                for (u32 k = 1; k <= 3; ++k) mem.put8(slot + k, 0xee);
            }
        }
        mem.put32(sel::kSelPhase, 18);
        mem.put32(kSystemTask + task::kCallback, 0x8c0699bc);
        mem.put32(kSystemTask + task::kSavedCallback, 0);
    }
    void program_image() {
        mem.put_bytes(0x8c11089d, std::vector<u8>(48, 0));
        mem.put_words(0x8c1107b8, {1, 2, 0, 2, 0, 1});          // alternatives
        mem.put_float(0x8c06b3cc, 0.0001f);                     // jump scale: 12000 -> 1
        mem.put_bytes(0x8c11087c, {0x00, 0x01, 0x00, 0x03, 0x00, 0x07});
        mem.put_bytes(0x8c110882, {0, 0, 0, 0, 1, 0, 0, 1, 2});
        mem.put_bytes(0x8c11088b, {0, 1, 2, 0, 2, 1, 1, 0, 2, 1, 2, 0, 2, 0, 1, 2, 1, 0});
        mem.put_float(0x8c06da0c, 0.0001f);                     // auto order: 25000 -> 2
        for (u32 i = 0; i < 9; ++i) mem.put8(0x8c11071c + i, u8(i % 6));
    }
    // One frame: the scene routine, then every task.
    void frame() {
        const u32 callback = mem.get32(kSystemTask + task::kCallback);
        static const std::map<u32, sh4::GuestFn> routines = {
            {0x8c0699bc, fn_8c0699bc}, {0x8c069a84, fn_8c069a84}, {0x8c069ab0, fn_8c069ab0},
            {0x8c06c91c, fn_8c06c91c}, {0x8c06c984, fn_8c06c984}, {0x8c06ca7c, fn_8c06ca7c}};
        ASSERT_TRUE(routines.count(callback)) << std::hex << callback;
        ctx.r[4] = kSystemTask;
        ASSERT_TRUE(run(routines.at(callback)));
        ASSERT_TRUE(run(fn_8c079b80));
        ++frames;
    }
    // The handlers of a TaskList, head to tail.
    std::vector<u32> handlers(u32 list) const {
        std::vector<u32> out;
        for (u32 t = mem.get32(task::list_at(list)); t != 0 && out.size() < 20; t = mem.get32(t + task::kNext))
            out.push_back(mem.get32(t + task::kCallback));
        return out;
    }
    // The work record of the task with `handler` in `list` whose byte +0 is `player`.
    u32 work_of(u32 list, u32 handler, u32 player) const {
        for (u32 t = mem.get32(task::list_at(list)); t != 0; t = mem.get32(t + task::kNext))
            if (mem.get32(t + task::kCallback) == handler && mem.get8(mem.get32(t + task::kData)) == player)
                return mem.get32(t + task::kData);
        return 0;
    }
    std::map<std::pair<u32, u32>, u32> pressed;  // (player, selector) -> word
    u32 frames = 0;
};

TEST_F(SceneRoad, FromEntryBToTheFightScene) {
    // Entry B, then the set-up task's phases until it turns into the member pick scene task.
    frame();
    EXPECT_EQ(mem.get16(0x8c27cb64), 0x0302);
    EXPECT_EQ(mem.get32(kSystemTask + task::kSavedCallback), kFightScene);
    EXPECT_EQ(handlers(9), (std::vector<u32>{0x8c069ad0}));
    for (u32 n = 0; n < 4 && mem.get32(mem.get32(task::list_at(9)) + task::kCallback) != 0x8c06a218; ++n) frame();
    ASSERT_EQ(handlers(9), (std::vector<u32>{0x8c06a218}));
    // The member pick: the opening, then the per-player tasks.
    for (u32 n = 0; n < 3 && handlers(15).empty(); ++n) frame();
    EXPECT_EQ(handlers(10), (std::vector<u32>{0x8c06acf4, 0x8c06acf4}));
    EXPECT_EQ(handlers(11), (std::vector<u32>{0x8c06b1e0, 0x8c06b1e0}));
    EXPECT_EQ(handlers(12), (std::vector<u32>{0x8c06c2a4, 0x8c06c2a4}));
    EXPECT_EQ(handlers(13).size(), 6u);
    EXPECT_EQ(handlers(14), (std::vector<u32>{0x8c06b4a2, 0x8c06b4a2}));
    EXPECT_EQ(handlers(15), (std::vector<u32>{0x8c06b886, 0x8c06b886}));
    // Player 0 jumps at random, then confirms with 0x2000; player 1 confirms a frame later.
    frame();
    pressed[{0, 1}] = 0x2000;
    frame();
    pressed[{0, 1}] = 0x2000;
    pressed[{0, 2}] = 0x0100;
    frame();
    pressed = {};
    pressed[{1, 2}] = 0x0800;
    frame();
    pressed = {};
    EXPECT_EQ(mem.get8(player::record(0) + player::kB1), 2);  // jumped from 0 to alternatives[0][1]
    EXPECT_EQ(mem.get8(player::record(0) + player::kPickedMemberConfirm), 1);
    EXPECT_EQ(mem.get8(player::record(1) + player::kB1), 0);
    for (u32 n = 0; n < 10 && mem.get32(kSystemTask + task::kCallback) != 0x8c06c984; ++n) frame();
    ASSERT_EQ(mem.get32(kSystemTask + task::kCallback), 0x8c06c984u);
    EXPECT_EQ(mem.get8(sel::kPickDone), 1);
    EXPECT_TRUE(handlers(13).empty());  // the slot panels are gone
    EXPECT_EQ(handlers(9), (std::vector<u32>{0x8c06a218, 0x8c06cae0}));
    // The order scene: title, team-size elements, then the display and input tasks.
    for (u32 n = 0; n < 5 && sel::kOrderPhase && mem.get8(sel::kOrderPhase) < 4; ++n) frame();
    ASSERT_EQ(mem.get8(sel::kOrderPhase), 4);
    EXPECT_EQ(handlers(10), (std::vector<u32>{0x8c06acf4, 0x8c06acf4, od::kHandler, od::kHandler}));
    EXPECT_EQ(handlers(11), (std::vector<u32>{0x8c06b1e0, 0x8c06b1e0, oc::kHandler, oc::kHandler}));
    const u32 input0 = work_of(11, oc::kHandler, 0), input1 = work_of(11, oc::kHandler, 1);
    const u32 display0 = work_of(10, od::kHandler, 0), display1 = work_of(10, od::kHandler, 1);
    ASSERT_NE(input0 * input1 * display0 * display1, 0u);
    // Player 0 starts the automatic order; player 1 presses nothing.
    pressed[{0, 1}] = 0x2100;
    frame();
    pressed = {};
    EXPECT_EQ(mem.get8(input0 + oc::kCount), 1);
    for (u32 n = 0; n < 3; ++n) frame();
    EXPECT_EQ(mem.get8(input0 + oc::kCount), 3);
    EXPECT_EQ(mem.get8(input0 + oc::kTaken), 7);
    EXPECT_EQ(mem.get8(input1 + oc::kCount), 0);
    EXPECT_EQ(mem.get8(sel::kOrderPhase), 4);
    // The countdown runs out; the forced word completes player 1's order one member a frame.
    u32 waited = 0;
    while (mem.get16(sel::kTimeOver) == 0 && waited < 700) {
        EXPECT_EQ(mem.get8(sel::kOrderPhase), 4);
        frame();
        ++waited;
    }
    EXPECT_GT(waited, 600u);
    EXPECT_EQ(mem.get8(display0 + od::kPhase), od::kShown);
    EXPECT_EQ(mem.get8(display1 + od::kPhase), 1);  // waiting for position 0
    for (u32 n = 0; n < 400 && mem.get32(kSystemTask + task::kCallback) != 0x8c06ca7c; ++n) frame();
    ASSERT_EQ(mem.get32(kSystemTask + task::kCallback), 0x8c06ca7cu);
    EXPECT_EQ(mem.get8(input1 + oc::kCount), 3);
    EXPECT_EQ(mem.get8(input1 + oc::kDone), 1);
    EXPECT_EQ(mem.get8(display1 + od::kPhase), od::kFinished);
    EXPECT_EQ(mem.get8(sel::kOrderPhase), 10);
    EXPECT_EQ(mem.get8(sel::kOrderDone), 1);
    frame();
    ASSERT_EQ(mem.get32(kSystemTask + task::kCallback), kFightScene);
    EXPECT_EQ(mem.get8(gs::kSceneGate), 0xff);
    // The teams' fight bytes, the untouched selection phase and the rand calls of the road: the
    // member pick's jump and the automatic order.
    for (u32 p = 0; p < 2; ++p)
        for (u32 s = 0; s < 3; ++s) {
            const u32 slot = player::team_slot(p, s);
            EXPECT_EQ(mem.get8(slot + 1), 10 * p + s + 1);
            EXPECT_EQ(mem.get8(slot + 2), 4 * p + s);
            EXPECT_EQ(mem.get8(slot + 3), 4 * p + s);
        }
    EXPECT_EQ(mem.get32(sel::kSelPhase), 18u);
    const auto rands = stubs.calls_to(kRand);
    ASSERT_EQ(rands.size(), 2u);
    EXPECT_GE(rands[0].pc, 0x8c06b1e0u);
    EXPECT_LT(rands[0].pc, 0x8c06b4a2u);
    EXPECT_GE(rands[1].pc, 0x8c06d89cu);
    EXPECT_LT(rands[1].pc, 0x8c06de4cu);
    // The leave routine reset the task system.
    for (u32 list = 9; list <= 15; ++list) EXPECT_TRUE(handlers(list).empty()) << list;
}

}  // namespace
}  // namespace orvex::gen::test

namespace orvex::gen::test {
namespace {

// The host finds these tasks by handler address and reads these offsets.
static_assert(oc::kHandler == 0x8c06d89c && oc::kTaskList == 11);
static_assert(oc::kPlayer == 0 && oc::kCount == 1 && oc::kTaken == 2);
static_assert(od::kHandler == 0x8c06d068 && od::kTaskList == 10 && od::kPhase == 1);

}  // namespace
}  // namespace orvex::gen::test
