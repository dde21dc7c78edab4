// The fight scene entry and its loading handler: the calls and stores of the entry, the frame
// words both handlers push, and the loading handler's three steps across frames.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_11/fight_entry.h"
#include "tests/gen/fight_scene/call_targets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kSetScene = 0x8c0950cc;
constexpr u32 kSaveHandler = 0x8c07a118;
constexpr u32 kClearScreen = 0x8c010978;
constexpr u32 kNameTask = 0x8c07a156;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kClearLoadState = 0x8c0cca80;
constexpr u32 kLoadChain = 0x8c0ccaa0;
constexpr u32 kTask = 0x8c250000;

class FightEntry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSetScene, kSaveHandler, kClearScreen, kNameTask, kSetHandler, kClearLoadState,
                      kLoadChain})
            stubs.stub(a, returns(0));
    }
    std::vector<u32> targets() const { return call_targets(stubs); }
};

TEST_F(FightEntry, EntryPreparesTheSceneAndInstallsTheLoadingHandler) {
    mem.put32(kSceneCounter, 9);
    mem.put32(kFightEndStep, 9);
    mem.put32(kFightLoadStep, 9);
    fill_registers();
    ctx.r[4] = kTask;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0ca038));
    EXPECT_EQ(targets(), (std::vector<u32>{kSetScene, kSaveHandler, kClearScreen, kNameTask, kSetHandler}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x303u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c0cd9c4u);
    EXPECT_EQ(stubs.calls[2].r[0], 0u);
    EXPECT_EQ(stubs.calls[2].r[1], 0u);
    EXPECT_EQ(stubs.calls[2].r[2], 0u);
    EXPECT_EQ(stubs.calls[3].r[0], kFightSceneName);
    EXPECT_EQ(stubs.calls[4].r[0], 0x8c0ca0c8u);
    EXPECT_EQ(stubs.calls[4].r[1], kTask);
    EXPECT_EQ(mem.get32(kSceneCounter), 0u);
    EXPECT_EQ(mem.get32(kFightEndStep), 0u);
    EXPECT_EQ(mem.get32(kFightLoadStep), 0u);
    // pr, then the task, below the caller's stack pointer; the three counters in order.
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kTask}));
    std::vector<u32> counters;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64) counters.push_back(s.address);
    EXPECT_EQ(counters, (std::vector<u32>{kSceneCounter, kFightEndStep, kFightLoadStep}));
    expect_kept(before, {0, 5, 6});
}

TEST_F(FightEntry, LoadingHandlerSteps) {
    struct Case {
        const char* name;
        u32 step;
        u32 chain;  // the load chain's result
        u8 join_bits;
        std::vector<u32> calls;
        u32 step_after;
        u32 fights_after;  // from 40
    };
    const std::vector<Case> cases = {
        {"clear", 0, 0, 3, {kClearLoadState}, 1, 40},
        {"chain waiting", 1, 0, 3, {kLoadChain}, 1, 40},
        {"chain done", 1, 1, 3, {kLoadChain}, 2, 40},
        {"finish, two players", 2, 0, 3, {kSetHandler}, 0, 41},
        {"finish, two players and more", 2, 0, 7, {kSetHandler}, 0, 41},
        {"finish, one player", 2, 0, 1, {kSetHandler}, 0, 40},
        {"finish, the other player", 2, 0, 2, {kSetHandler}, 0, 40},
        {"finish, none", 2, 0, 0, {kSetHandler}, 0, 40},
        {"beyond", 3, 1, 3, {}, 3, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kLoadChain, returns(c.chain));
        stubs.calls.clear();
        mem.put32(kFightLoadStep, c.step);
        mem.put32(kTwoPlayerFightCount, 40);
        mem.put8(game_state::kJoinBits, c.join_bits);
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ca0c8));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get32(kFightLoadStep), c.step_after);
        EXPECT_EQ(mem.get32(kTwoPlayerFightCount), c.fights_after);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kTask}));
        if (c.step == 2) {
            EXPECT_EQ(stubs.calls[0].r[0], 0x8c0ca158u);
            EXPECT_EQ(stubs.calls[0].r[1], kTask);
            expect_kept(before, {0, 1, 5});
        }
    }
}

TEST_F(FightEntry, ChainWaitingFramesKeepTheLoadStep) {
    // A chain that needs three frames: step 1 lasts three frames, the set-up comes on the next.
    stubs.script(kLoadChain, {returns(0), returns(0), returns(1)});
    mem.put32(kFightLoadStep, 0);
    mem.put8(game_state::kJoinBits, 3);
    std::vector<u32> steps;
    for (int frame = 0; frame < 5; ++frame) {
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0ca0c8));
        steps.push_back(mem.get32(kFightLoadStep));
    }
    EXPECT_EQ(steps, (std::vector<u32>{1, 1, 1, 2, 0}));
    EXPECT_EQ(stubs.calls_to(kSetHandler).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kLoadChain).size(), 3u);
}

}  // namespace
}  // namespace orvex::gen::test
