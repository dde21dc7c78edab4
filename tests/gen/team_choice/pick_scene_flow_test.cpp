// Scene routines of the member pick and order scenes: the entries' call sequences, the waits,
// the order step, the team copy, the leave routine, the release and the debug stage exit.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/pick_scene_flow.h"
#include "gen/tavun_part_06/debug_stage_exit.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kRecordsReset = 0x8c095854;
constexpr u32 kSceneResetShort = 0x8c0db304;
constexpr u32 kSceneResetLong = 0x8c0db380;
constexpr u32 kTasksReset = 0x8c079850;
constexpr u32 kStopSounds = 0x8c0a0906;
constexpr u32 kReleaseSlots = 0x8c0a9c54;
constexpr u32 kStageOrder = 0x8c085704;
constexpr u32 kRandomTeams = 0x8c0666f0;
constexpr u32 kUnlockBits = 0x8c066646;
constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kSetScene = 0x8c0950cc;
constexpr u32 kSetNext = 0x8c07a118;
constexpr u32 kDispatchFlags = 0x8c095800;
constexpr u32 kCursorOff = 0x8c069854;
constexpr u32 kNameScene = 0x8c07a156;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kRestoreHandler = 0x8c079b50;
constexpr u32 kTimers = 0x8c066624;
constexpr u32 kStopStream = 0x8c0a2038;
constexpr u32 kReleaseTextures = 0x8c012928;
constexpr u32 kReleaseGroups = 0x8c060e54;
constexpr u32 kReleaseHeld = 0x8c0bec9c;
constexpr u32 kReleaseBlock = 0x8c0beb70;
constexpr u32 kRelease = 0x8c06ab6c;
constexpr u32 kStageSelector = 0x8c0b9354;

constexpr u32 kTask = task::kSystemTask;

class SceneFlow : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (u32 t : {kRecordsReset, kSceneResetShort, kSceneResetLong, kTasksReset, kStopSounds,
                      kReleaseSlots, kStageOrder, kRandomTeams, kUnlockBits, kSetScene, kSetNext,
                      kDispatchFlags, kNameScene, kSetHandler, kRestoreHandler, kTimers, kStopStream,
                      kReleaseTextures, kReleaseGroups, kReleaseHeld, kReleaseBlock, kStageSelector})
            stubs.stub(t);
        stubs.stub(kTaskCreate, returns(0x8c18fc78));
        stubs.allow(kCursorOff);
        stubs.allow(kRelease);
    }
    void start() {
        fill_registers();
        ctx.r[4] = kTask;
        mem.clear_logs();
        stubs.calls.clear();
    }
};

TEST_F(SceneFlow, EntryAResetsAndStartsTheSetUp) {
    mem.put8(gs::kPlayerCount, 4);
    mem.put8(gs::kRank, 5);
    mem.put8(0x8c2179a1, 7);
    mem.put8(0x8c27cb71, 9);
    mem.put8(sel::kPickPhase, 48);
    mem.put8(sel::kPickDone, 1);
    mem.put8(player::record(2) + player::kSelectFlags, 0x02);
    start();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0698a8));
    expect_calls({{kRecordsReset}, {kSceneResetShort}, {kTasksReset}, {kStopSounds}, {kReleaseSlots},
                  {kRecordsReset}, {kStageOrder}, {kRandomTeams}, {kUnlockBits, 0u},
                  {kTaskCreate, 0x8c069ad0u, 0x8c110598u, 9u, 4u, 0u}, {kSetScene, 0x0104u},
                  {kSetNext, 0x8c0c9facu}, {kDispatchFlags}, {kNameScene, 0x8c1105a8u},
                  {kSetHandler, 0x8c069a84u, kTask}});
    EXPECT_EQ(mem.get8(sel::kPickPhase), 0);
    EXPECT_EQ(mem.get8(sel::kPickDone), 0);
    EXPECT_EQ(mem.get8(gs::kPlayerCount), 2);
    EXPECT_EQ(mem.get8(gs::kRank), 0);
    EXPECT_EQ(mem.get8(0x8c2179a1), 0);
    EXPECT_EQ(mem.get8(0x8c27cb71), 0);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get8(sel::kCursorOff + i), i == 2 ? 1 : 0);
    EXPECT_EQ(ctx.r[15], kStackTop);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(SceneFlow, EntryBKeepsTheGameStateBytes) {
    mem.put8(gs::kPlayerCount, 4);
    mem.put8(gs::kRank, 5);
    mem.put8(sel::kPickDone, 1);
    start();
    ASSERT_TRUE(run(fn_8c0699bc));
    expect_calls({{kRecordsReset}, {kSceneResetShort}, {kTasksReset}, {kStopSounds}, {kReleaseSlots},
                  {kTaskCreate, 0x8c069ad0u, 0x8c110598u, 9u, 4u, 0u}, {kSetScene, 0x0302u},
                  {kTimers}, {kNameScene, 0x8c1105bcu}, {kSetNext, 0x8c0ca038u},
                  {kSetHandler, 0x8c069a84u, kTask}});
    EXPECT_EQ(mem.get8(sel::kPickDone), 0);
    EXPECT_EQ(mem.get8(gs::kPlayerCount), 4);
    EXPECT_EQ(mem.get8(gs::kRank), 5);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(SceneFlow, CursorOffFollowsBitOneOfEveryPlayer) {
    const u8 flags[4] = {0x02, 0x0d, 0xff, 0x00};
    for (u32 i = 0; i < 4; ++i) mem.put8(player::record(i) + player::kSelectFlags, flags[i]);
    mem.put8(gs::kPlayerCount, 1);
    start();
    ASSERT_TRUE(run(fn_8c069854));
    const std::vector<StoreRecord> expected = {{sel::kCursorOff, 1, 1, 0x8c069854},
                                               {sel::kCursorOff + 1, 1, 0, 0x8c069854},
                                               {sel::kCursorOff + 2, 1, 1, 0x8c069854},
                                               {sel::kCursorOff + 3, 1, 0, 0x8c069854}};
    EXPECT_EQ(mem.stores, expected);
}

TEST_F(SceneFlow, WaitsMoveOnOnlyWhenTheirSceneIsDone) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 done_byte;
        u8 done;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"member pick running", fn_8c069a84, sel::kPickDone, 0, {}},
        {"member pick done", fn_8c069a84, sel::kPickDone, 1, {{kSetHandler, 0x8c069ab0u, kTask}}},
        {"one frame to the order step", fn_8c069ab0, sel::kPickDone, 0, {{kSetHandler, 0x8c06c91cu, kTask}}},
        {"order scene running", fn_8c06c984, sel::kOrderDone, 0, {}},
        {"order scene done", fn_8c06c984, sel::kOrderDone, 0x80,
         {{kDispatchFlags}, {kSetHandler, 0x8c06ca7cu, kTask}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(c.done_byte, c.done);
        start();
        ASSERT_TRUE(run(c.fn));
        expect_calls(c.calls);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(SceneFlow, OrderStepCreatesTheOrderSceneTask) {
    mem.put8(sel::kOrderPhase, 10);
    mem.put8(sel::kOrderDone, 1);
    start();
    ASSERT_TRUE(run(fn_8c06c91c));
    expect_calls({{kRecordsReset}, {kTaskCreate, 0x8c06cae0u, 0x8c1107e8u, 9u, 4u, 0u}, {kTimers},
                  {kSetHandler, 0x8c06c984u, kTask}});
    EXPECT_EQ(mem.get8(sel::kOrderPhase), 0);
    EXPECT_EQ(mem.get8(sel::kOrderDone), 0);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(SceneFlow, TeamsAreCopiedIntoTheFightBytes) {
    for (u32 p = 0; p < 4; ++p)
        for (u32 s = 0; s < 3; ++s) {
            const u32 slot = player::team_slot(p, s);
            mem.put8(slot + player::kSlotCharId, u8(0x10 * p + s));
            mem.put8(slot + player::kSlotColor, u8(0x40 + 4 * p + s));
            mem.put8(slot + player::kSlotColorCopy, u8(0x80 + 4 * p + s));
            for (u32 k = 1; k <= 3; ++k) mem.put8(slot + k, 0xee);
        }
    mem.put8(sel::kOrderDone, 1);
    start();
    ASSERT_TRUE(run(fn_8c06c984));
    std::vector<StoreRecord> expected;
    for (u32 p = 0; p < 2; ++p)
        for (u32 s = 0; s < 3; ++s) {
            const u32 slot = player::team_slot(p, s);
            expected.push_back({slot + 1, 1, 0x10 * p + s, 0x8c06c984});
            expected.push_back({slot + 2, 1, 0x40 + 4 * p + s, 0x8c06c984});
            expected.push_back({slot + 3, 1, 0x80 + 4 * p + s, 0x8c06c984});
        }
    EXPECT_EQ(global_stores(), expected);
    EXPECT_EQ(mem.get8(player::team_slot(2, 0) + 1), 0xee);
}

TEST_F(SceneFlow, LeaveReleasesAndContinues) {
    struct Case {
        const char* name;
        u32 debug_word;
        Call last;
    };
    const Case cases[] = {
        {"stored next scene", 0xffefffff, {kRestoreHandler, kTask}},
        {"debug stage exit", 0x00100000, {kSetHandler, 0x8c06e0f2u, kTask}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(guest_main::kDebugFlagWords, c.debug_word);
        start();
        ASSERT_TRUE(run(fn_8c06ca7c));
        std::vector<Call> calls = {{kSceneResetLong}, {kTasksReset}, {kStopSounds}, {kStopStream},
                                   {kReleaseTextures, sel::kPickTextureSet}, {kReleaseGroups},
                                   {kReleaseHeld}};
        for (u32 i = 0; i < 7; ++i) calls.push_back({kReleaseBlock, sel::kSelectBlocks + 4 * i});
        calls.push_back(c.last);
        expect_calls(calls);
        ASSERT_FALSE(mem.stores.empty());
        EXPECT_EQ(global_stores().front(), (StoreRecord{gs::kSceneGate, 1, 0xff, 0x8c06ca7c}));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(SceneFlow, DebugStageExitWaitsForTheStartButton) {
    struct Case {
        u32 word;
        bool fight;
    };
    const Case cases[] = {{0, false}, {0x00ff, false}, {0xfffffeff, false}, {0x0100, true}, {0xffff8100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        stubs.stub(kInput, returns(c.word));
        start();
        ASSERT_TRUE(run(fn_8c06e0f2));
        std::vector<Call> calls = {{kStageSelector}, {kInput, 0u, 2u}};
        if (c.fight) calls.push_back({kSetHandler, 0x8c0ca038u, kTask});
        expect_calls(calls);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
