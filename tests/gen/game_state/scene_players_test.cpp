// Scene changes, the stage limit, the dispatch flags, player joins, states and their reporting
// to the board.
#include "gen/records/game_state.h"
#include "gen/tavun_part_08/players.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace game_state;

class SceneAndPlayers : public TaskTest {
protected:
    u8 b(u32 a) const { return mem.get8(a); }
    std::vector<u8> states() const { return mem.get_bytes(kPlayerState, 4); }
};

TEST_F(SceneAndPlayers, SceneChangeKeepsThePreviousNumberWithItsStorePcs) {
    mem.put16(kScene, 0x102);
    mem.put8(kSceneGate, 0xff);
    ASSERT_TRUE(call(fn_8c0950cc, 0x10303));
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kScenePrevious, 2, 0x102, 0x8c0950da},
                                                    {kScene, 2, 0x303, 0x8c0950e0},
                                                    {kSceneGate, 1, 0, 0x8c0950e6}}));
    EXPECT_EQ(mem.get32(kScene), 0x01020303u);
    ASSERT_TRUE(call(fn_8c0950cc, 5));
    ASSERT_TRUE(call(fn_8c0950cc, 5));
    EXPECT_EQ(mem.get32(kScene), 0x00050005u);
}

TEST_F(SceneAndPlayers, StageLimitFromTheSetting) {
    const std::pair<u8, u16> cases[] = {{0, 0xffff}, {1, 10}, {2, 20}, {3, 30}, {4, 1}, {5, 0x1234}, {255, 0x1234}};
    for (const auto& [setting, limit] : cases) {
        mem.put16(kStageLimit, 0x1234);
        mem.put8(kStageSelect, setting);
        ASSERT_TRUE(call(fn_8c0948fc));
        EXPECT_EQ(mem.get16(kStageLimit), limit) << int(setting);
    }
}

TEST_F(SceneAndPlayers, DispatchFlagSetters) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r4;
        u16 scene;
        u8 flags, locks;
        u8 flags_after, locks_after;
    };
    const Case cases[] = {
        {"entry from 0xff", fn_8c095814, 0, 0x102, 0xff, 0x00, 0xfe, 0x00},
        {"entry from 0", fn_8c095814, 0, 0x102, 0x00, 0x04, 0x02, 0x04},
        {"entry in a 0x3xx scene", fn_8c095814, 0, 0x305, 0x01, 0x04, 0x02, 0x07},
        {"clear both", fn_8c095750, 0, 0, 0xff, 0xff, 0xfc, 0xfc},
        {"clear, lock both", fn_8c095800, 0, 0, 0xff, 0x00, 0xfc, 0x03},
        {"release player 1", fn_8c09576c, 1, 0, 0x03, 0x03, 0x00, 0x01},
        {"release player 0", fn_8c09576c, 0, 0, 0x06, 0x03, 0x04, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kScene, c.scene);
        mem.put8(kDispatchFlags, c.flags);
        mem.put8(kStartLocks, c.locks);
        ASSERT_TRUE(call(c.fn, c.r4));
        EXPECT_EQ(b(kDispatchFlags), c.flags_after);
        EXPECT_EQ(b(kStartLocks), c.locks_after);
    }
}

TEST_F(SceneAndPlayers, JoinCommit) {
    struct Case {
        u8 join, in_game, count;
        u8 in_game_after;
    };
    const Case cases[] = {{0, 3, 2, 3}, {1, 3, 2, 1}, {0x0c, 1, 4, 0x0c}, {2, 0, 0, 2}};
    for (const Case& c : cases) {
        mem.put32(kModeWord, 0xaa000000u | u32(c.in_game) << 16 | u32(c.join) << 8 | 0x0f);
        mem.put8(kJoinByteCb61, 0x55);
        mem.put8(kPlayerCount, c.count);
        for (u32 n = 0; n < 4; ++n) mem.put8(player_record(n) + kHuman, 1);
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c095568));
        EXPECT_EQ(mem.get32(kModeWord), 0xaa000000u | u32(c.in_game_after) << 16);
        EXPECT_EQ(b(kJoinByteCb61), 0u);
        for (u32 n = 0; n < 4; ++n) EXPECT_EQ(b(player_record(n) + kHuman), n < c.count ? 0u : 1u);
        // The reset and join bytes are cleared by one 16-bit store.
        EXPECT_NE(std::find(mem.stores.begin(), mem.stores.end(), StoreRecord{kModeWord, 2, 0, 0x8c095568}),
                  mem.stores.end());
    }
}

TEST_F(SceneAndPlayers, DropsStatesAndCounters) {
    mem.put8(kPlayerCount, 2);
    mem.put_bytes(kPlayerState, {1, 1, 1, 1});
    mem.put8(kPlayersInGame, 0x0f);
    ASSERT_TRUE(call(fn_8c0956e4, 2));
    EXPECT_EQ(states(), (std::vector<u8>{1, 1, 0, 1}));
    EXPECT_EQ(b(kPlayersInGame), 0x0bu);
    ASSERT_TRUE(call(fn_8c0955ca));
    EXPECT_EQ(states(), (std::vector<u8>{0, 0, 0, 1}));
    EXPECT_EQ(b(kPlayersInGame), 0x08u);
    ASSERT_TRUE(call(fn_8c095718, 3));
    EXPECT_EQ(states()[3], 2u);
    ASSERT_TRUE(call(fn_8c095732, 0));
    EXPECT_EQ(states()[0], 3u);

    mem.put8(kPlayersInGame, 0x02);
    mem.put8(kPlayerCounterCb72 + 1, 255);
    ASSERT_TRUE(call(fn_8c095324, 1));
    ASSERT_TRUE(call(fn_8c095324, 0));
    EXPECT_EQ(mem.get_bytes(kPlayerCounterCb72, 2), (std::vector<u8>{0, 0}));
}

TEST_F(SceneAndPlayers, PlayersInTheGameMoveOn) {
    struct Case {
        sh4::GuestFn fn;
        u8 in_game, count;
        std::vector<u8> states;
        u8 bits;
    };
    const Case cases[] = {
        {fn_8c095600, 0x02, 2, {9, 2, 9, 9}, 0xf5},
        {fn_8c095668, 0x03, 2, {3, 3, 9, 9}, 0xf0},
        {fn_8c095600, 0x0f, 0, {9, 9, 9, 9}, 0xff},
    };
    for (const Case& c : cases) {
        mem.put_bytes(kPlayerState, {9, 9, 9, 9});
        mem.put8(kPlayerBitsCa8c, 0xff);
        mem.put8(kPlayersInGame, c.in_game);
        mem.put8(kPlayerCount, c.count);
        ASSERT_TRUE(call(c.fn));
        EXPECT_EQ(states(), c.states);
        EXPECT_EQ(b(kPlayerBitsCa8c), c.bits);
    }
}

TEST_F(SceneAndPlayers, OtherPlayersFlags) {
    const std::tuple<u8, u32, u8> cases[] = {{0x03, 0, 0x02}, {0x0b, 1, 0x09}, {0x01, 0, 0x00}, {0x0e, 2, 0x00}};
    for (const auto& [in_game, player, bits] : cases) {
        mem.put8(kPlayerBitsCa8c, 0);
        mem.put8(kPlayersInGame, in_game);
        ASSERT_TRUE(call(fn_8c09535c, player));
        EXPECT_EQ(b(kPlayerBitsCa8c), bits);
    }
}

TEST_F(SceneAndPlayers, StateReporting) {
    struct Case {
        const char* what;
        u8 board_byte;
        std::vector<u8> state, reported;
        std::vector<std::pair<u32, u32>> reports;  // (value, key)
        u32 flag_sets;
    };
    const Case cases[] = {
        {"unchanged", 0, {1, 2, 3, 0}, {1, 2, 3, 0}, {}, 0},
        {"player 1 to 2, all at once", 0, {0, 2, 0, 0}, {0, 0, 0, 0}, {{1, 4}}, 0},
        {"player 1 to 2, per player", 1, {0, 2, 0, 0}, {0, 0, 0, 0}, {{1, 1}}, 0},
        {"joins, 3, 4 and drops", 1, {1, 0, 3, 4}, {0, 2, 0, 0}, {{0, 0}, {0, 2}, {0, 3}}, 1},
        {"unknown states", 0, {5, 0xff, 0, 0}, {0, 0, 1, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        StubResult copy;
        copy.action = [&c](sh4::Ctx& x, Memory& m) { m.write8(x.r[4] + 1, c.board_byte); };
        stubs.stub(0x8c0f6e88, copy);
        stubs.stub(0x8c0f677a);
        stubs.stub(0x8c0f7da8);
        mem.put_bytes(kPlayerState, c.state);
        mem.put_bytes(kPlayerStateCb68, c.reported);
        mem.put8(kJoinBits, 0);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c095398));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        std::vector<std::pair<u32, u32>> reports;
        for (const StubCall& s : stubs.calls_to(0x8c0f7da8)) reports.emplace_back(s.r[0], s.r[1]);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(stubs.calls_to(0x8c0f677a).size(), c.flag_sets);
        EXPECT_EQ(mem.get_bytes(kPlayerStateCb68, 4), c.reported);  // left to the next routine
    }
    mem.put8(kPlayerCount, 3);
    ASSERT_TRUE(call(fn_8c0952da));
    EXPECT_EQ(mem.get_bytes(kPlayerStateCb68, 4), (std::vector<u8>{5, 0xff, 0, 1}));
}

TEST_F(SceneAndPlayers, JoinCountingHoldsAtTheTop) {
    StubResult copy;
    copy.action = [](sh4::Ctx& x, Memory& m) { m.write8(x.r[4] + 1, 0); };
    stubs.stub(0x8c0f6e88, copy);
    mem.put8(kJoinBits, 0x09);
    mem.put32(player_record(0) + kJoinCount1a0, 0xfffffffe);
    mem.put32(player_record(1) + kJoinCount1a0, 7);
    mem.put32(player_record(3) + kJoinCount1a0, 0);
    for (int pass = 0; pass < 2; ++pass) ASSERT_TRUE(call(fn_8c095398));
    EXPECT_EQ(mem.get32(player_record(0) + kJoinCount1a0), 0xffffffffu);
    EXPECT_EQ(mem.get32(player_record(1) + kJoinCount1a0), 7u);
    EXPECT_EQ(mem.get32(player_record(3) + kJoinCount1a0), 2u);
}

}  // namespace
}  // namespace orvex::gen::test
