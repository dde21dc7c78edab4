// The fight scene as the game runs it: system_task from the fight scene entry through the
// loading handler and the load chain, the set-up, a knock-out round, the closing and the
// five-frame release to the scene dispatcher, one handler run per frame. Other subsystems are
// stubbed; the handler each frame runs is the one the previous frame installed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/fight_entry.h"
#include "gen/tavun_part_11/fight_frame.h"
#include "gen/tavun_part_11/fight_handlers.h"
#include "gen/tavun_part_12/scene_dispatch.h"
#include "gen/tavun_part_11/fight_setup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kSystemTask = task::kSystemTask;
constexpr u32 kDispatcher = 0x8c0cd9c4;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kTasks = 0x8c300000;
constexpr u32 kWorks = 0x8c400000;

// Callees of other subsystems with the result that lets each step go on (at most 64 stubs: the
// plain record and flag routines below run for real).
const std::map<u32, u32> kCallees = {
    // entry and loading
    {0x8c061514, 0xffff}, {0x8c060ff2, 0}, {0x8c010978, 0}, {0x8c07a156, 0}, {0x8c0fc500, 0}, 
    {0x8c0afda8, 0}, {0x8c0c5da4, 0},
    {0x8c0bbde4, 0}, {0x8c0857f4, 0}, {0x8c0cc822, 1},
    {0x8c061084, 0}, {0x8c06154c, 0}, {0x8c0886ac, 1}, {0x8c0859a4, 0}, {0x8c0db690, 0},
    {0x8c0a611c, 1}, {0x8c0bc190, 1}, {0x8c0cf40a, 1}, {0x8c0bc034, 1}, {0x8c0cce08, 1},
    {0x8c06175a, 1},
    // set-up
    {0x8c079850, 0}, {0x8c0a0906, 0}, {0x8c086ae8, 0}, {0x8c0cf1ca, 0},
    {0x8c0d18cc, 0}, {0x8c0b6d3c, 0x8c3f0000}, {0x8c0aa854, 0}, {0x8c07961e, 0},
    {0x8c0840ac, 0}, {0x8c08d170, 0}, {0x8c0bd284, 0}, {0x8c07929a, 0}, {0x8c0bca62, 0},
    {0x8c0939b0, 0}, {0x8c0d0714, 0}, {0x8c0a4d6c, 0},
    // per-frame handlers
    {0x8c0aabe0, 0}, {0x8c0cbea0, 0}, {0x8c0cc1ec, 0}, {0x8c0a2060, 0},
    {0x8c0cd7b0, 0},
    {0x8c0cd84c, 0},
    // scene end
    {0x8c0db380, 0}, {0x8c0e9528, 0}, {0x8c060e54, 0}, {0x8c0aae18, 0}, {0x8c0afdac, 0},
    {0x8c0c5eb8, 0}, {0x8c0be9c4, 0}, {0x8c0beb70, 0}, {0x8c0cc184, 0}, {0x8c0beb26, 0},
    {0x8c08900c, 0}, {0x8c08d7fe, 0}, {0x8c012928, 0}, {0x8c0bec9c, 0}, {0x8c0a6326, 0},
    {0x8c0cca2a, 0},
};

const u32 kRealCallees[] = {0x8c08d0f4u, 0x8c095800u, 0x8c095750u, 0x8c0950ccu, 0x8c0a9cb8u, 0x8c08d818u, 0x8c0aad5au, 0x8c060b48u, 0x8c0a3866u, 0x8c0a39c8u, 0x8c0a3bbeu, 0x8c08cf0cu};

const std::map<u32, sh4::GuestFn> kHandlers = {
    {0x8c0ca038, fn_8c0ca038}, {0x8c0ca0c8, fn_8c0ca0c8}, {0x8c0ca158, fn_8c0ca158},
    {0x8c0caee0, fn_8c0caee0}, {0x8c0cb596, fn_8c0cb596}, {0x8c0cb790, fn_8c0cb790},
    {0x8c0cb978, fn_8c0cb978}, {0x8c0cba64, fn_8c0cba64}, {0x8c0cbbac, fn_8c0cbbac},
};

class FightSceneRun : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const auto& [address, result] : kCallees) stubs.stub(address, returns(result));
        // The task runner's own routines and this subsystem's helpers run for real.
        for (u32 a : {0x8c079b32u, 0x8c079b50u, 0x8c07a118u, 0x8c0cca80u, 0x8c0ccaa0u, 0x8c0cc818u,
                      0x8c0cc068u, 0x8c0cc254u})
            stubs.allow(a);
        for (u32 a : kRealCallees) stubs.allow(a);
        StubResult create;
        create.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 n = created_++;
            m.write32(kTasks + 0x40 * n + task::kData, kWorks + 0x800 * n);
            c.r[0] = kTasks + 0x40 * n;
        };
        stubs.stub(kCreate, create);
        for (u32 side = 0; side < 2; ++side) {
            const u32 p = player::record(side);
            mem.put8(p + player::kSize, 3);
            mem.put8(p + player::kHuman, u8(side + 1));
            for (u32 j = 0; j < 3; ++j) mem.put8(p + player::kOrder + j, u8(j));
        }
        mem.put8(player::kPlayerCount, 2);
        mem.put8(game_state::kJoinBits, 1);
        mem.put32(kSystemTask + task::kCallback, 0x8c0ca038);
    }
    u32 handler() const { return mem.get32(kSystemTask + task::kCallback); }
    u32 created_ = 0;
    std::map<u32, int> frames_in_;
};

// The dispatcher that follows the fight installs the next scene; with the selector answering 0 the
// next scene is the fight again, so the road runs over and over, the stack flat in every frame.
TEST_F(FightSceneRun, TheDispatcherStartsTheNextSceneAgainAndAgain) {
    for (int road = 0; road < 3; ++road) {
        SCOPED_TRACE(road);
        for (int frame = 0; frame < 200 && handler() != kDispatcher; ++frame) {
            const u32 h = handler();
            ASSERT_TRUE(kHandlers.count(h)) << std::hex << h;
            const int n = frames_in_[h]++ % 16;
            if (h == 0x8c0caee0 && n % 2 == 0) mem.put8(kTransitionFlags, kStripArrived);
            if (h == 0x8c0caee0) mem.put32(kFightFlags, mem.get32(kFightFlags) | kFightStarts);
            if (h == 0x8c0cb596) mem.put32(kFightFlags, mem.get32(kFightFlags) | kKnockOut);
            if (h == 0x8c0cb790) mem.put32(kFightFlags, mem.get32(kFightFlags) | kResultShown | kKnockOutDone);
            if (h == 0x8c0cb978) mem.put32(kFightFlags, mem.get32(kFightFlags) | kClosingDone);
            if (h == 0x8c0cba64) mem.put8(kTransitionFlags, kStripArrived);
            ctx.r[4] = kSystemTask;
            ASSERT_TRUE(run(kHandlers.at(h)));
            ASSERT_EQ(ctx.r[15], kStackTop) << "frame " << frame;
        }
        ASSERT_EQ(handler(), kDispatcher);
        stubs.allow(kDispatcher);
        stubs.allow(0x8c095814);  // the scene flags step runs translated
        ctx.r[4] = kSystemTask;
        ASSERT_TRUE(run(fn_8c0cd9c4));
        EXPECT_EQ(ctx.r[15], kStackTop);
        ASSERT_EQ(handler(), 0x8c0ca038u);
        mem.put32(kFightFlags, 0);
        mem.put8(kTransitionFlags, 0);
    }
}

TEST_F(FightSceneRun, FromTheEntryToTheDispatcher) {
    std::vector<u32> handlers;  // the handler run in each frame
    std::map<u32, int> frames_in;
    for (int frame = 0; frame < 200 && handler() != kDispatcher; ++frame) {
        const u32 h = handler();
        ASSERT_TRUE(kHandlers.count(h)) << std::hex << h;
        const int n = frames_in[h]++;
        // What the rest of the game does meanwhile.
        if (h == 0x8c0caee0 && n == 0) mem.put8(kTransitionFlags, kStripArrived);
        if (h == 0x8c0caee0 && n == 1) mem.put32(kFightFlags, mem.get32(kFightFlags) | kFightStarts);
        if (h == 0x8c0cb596 && n == 2) mem.put32(kFightFlags, mem.get32(kFightFlags) | kKnockOut);
        if (h == 0x8c0cb790 && n == 0) mem.put32(kFightFlags, mem.get32(kFightFlags) | kResultShown);
        if (h == 0x8c0cb790 && n == 1) mem.put32(kFightFlags, mem.get32(kFightFlags) | kKnockOutDone);
        if (h == 0x8c0cb978 && n == 1) mem.put32(kFightFlags, mem.get32(kFightFlags) | kClosingDone);
        if (h == 0x8c0cba64 && n == 1) mem.put8(kTransitionFlags, kStripArrived);
        handlers.push_back(h);
        ctx.r[4] = kSystemTask;
        ASSERT_TRUE(run(kHandlers.at(h)));
        EXPECT_EQ(ctx.r[15], kStackTop) << "frame " << frame;
        if (h == 0x8c0caee0 && n == 0) {
            // The opening strips end and the music request is made before the fight starts.
            EXPECT_EQ(mem.get8(kTransitionFlags), kStripArrived | kEndStrips);
            EXPECT_EQ(mem.get32(kFightFlags), kMusicRequested);
        }
        if (h == 0x8c0cb596 && n == 2) {
            EXPECT_EQ(mem.get8(kRoundResult), 2);  // nobody out, no judgement: neither side
            EXPECT_EQ(mem.get32(kFightPhaseTimer), 900u);
        }
        if (h == 0x8c0cb978 && n == 1) EXPECT_EQ(mem.get8(kTransitionFlags), 0);
    }
    ASSERT_EQ(handler(), kDispatcher);
    const std::vector<std::pair<u32, int>> phases = {
        {0x8c0ca038, 1}, {0x8c0ca0c8, 13}, {0x8c0ca158, 1}, {0x8c0caee0, 2}, {0x8c0cb596, 3},
        {0x8c0cb790, 2}, {0x8c0cb978, 2},  {0x8c0cba64, 2}, {0x8c0cbbac, 5},
    };
    // Loading: the clear, eleven chain calls (states 0-8, 9 with 10, then 11) and the finish.
    std::vector<u32> expected;
    for (const auto& [h, n] : phases) expected.insert(expected.end(), n, h);
    EXPECT_EQ(handlers, expected);
    // The fight's state as it ends.
    EXPECT_EQ(mem.get32(kFightFlags), kMusicRequested | kFightStarts | kKnockOutDone | kClosingDone |
                                          kKnockOut | kKnockOutTaken | kResultShown);
    EXPECT_EQ(mem.get32(kFightEndStep), 4u);
    EXPECT_EQ(mem.get8(kFightLoadState), kLastLoadState);
    EXPECT_EQ(mem.get32(kFightLoading), 0u);
    EXPECT_EQ(mem.get32(kFightLoadStep), 0u);
    EXPECT_EQ(mem.get8(player::team_slot(0, 0) + kSlotOutcome), kOutcomeNone);
    EXPECT_EQ(mem.get8(player::team_slot(1, 0) + kSlotOutcome), kOutcomeNone);
    for (u32 p = 0; p < 4; ++p) {
        EXPECT_EQ(mem.get32(player::record(p) + player::kFighterContext), 0u);
        EXPECT_EQ(mem.get32(player::record(p) + player::kActiveContext), 0u);
    }
    // 11 scene tasks, 3 + 2 * 3 per side, 16 display tasks and the knock-out task.
    EXPECT_EQ(created_, 11u + 2 * 9 + 16 + 1);
}

}  // namespace
}  // namespace orvex::gen::test
