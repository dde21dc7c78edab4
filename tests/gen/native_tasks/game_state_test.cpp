// The native game-state services, placing steps and scene flow: compared with the translated
// services where they exist, and checked on their own tables of cases.

#include <array>
#include <tuple>

#include "gen/records/game_state.h"
#include "gen/tavun_part_08/players.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "port/native/game_state/game_state.h"
#include "port/native/probe_notes.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kSideBits = 0x8c27ca8a;
constexpr u32 kRankFlags = 0x8c27d384;
constexpr u32 kRankPositionA = 0x8c36a464;
constexpr u32 kRankPositionB = 0x8c36a468;
constexpr u32 kEntryRecords = 0x8c36a348;
constexpr u32 kKeysA = 0x8c18914c;
constexpr u32 kKeysB = 0x8c1891ea;

// The players of one state: count, join bits, players in the game, and per player its
// activity and human bytes.
struct Players {
    u8 count;
    u8 joined;
    u8 in_game;
    std::array<u8, 4> activity;
    std::array<u8, 4> human;
};

class NativeGameStateTest : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        tavun::view::enter(mem);
        for (u32 k = 0; k < 10; ++k) {
            mem.put32(kKeysA + 16 * k, 1000 - 100 * k);  // 1000, 900, ... 100
            mem.put16(kKeysB + 12 * k, u16(500 - 50 * k));
        }
    }
    void lay_out(const Players& p) {
        mem.put8(gs::kPlayerCount, p.count);
        mem.put8(gs::kJoinBits, p.joined);
        mem.put8(gs::kPlayersInGame, p.in_game);
        for (u32 i = 0; i < 4; ++i) {
            mem.put8(gs::player_record(i) + gs::kActivity, p.activity[i]);
            mem.put8(gs::player_record(i) + gs::kHuman, p.human[i]);
        }
    }
    void place_values(u32 player, u32 a, u16 b) {
        mem.put32(gs::player_record(player) + 0x44, a);
        mem.put16(gs::player_record(player) + 0x14, b);
    }
};

const Players kPlayerStates[] = {
    {2, 0x01, 0x02, {1, 1, 0, 0}, {2, 0, 1, 2}},
    {4, 0x00, 0x0f, {0, 1, 1, 1}, {0, 2, 2, 0}},
    {0, 0x03, 0x00, {1, 1, 1, 1}, {2, 2, 2, 2}},
    {3, 0x0c, 0x05, {0xff, 0xfe, 0x81, 0}, {7, 2, 0, 2}},
};

TEST_F(NativeGameStateTest, ServicesMatchTheirTwins) {
    for (const Players& p : kPlayerStates) {
        SCOPED_TRACE(int(&p - kPlayerStates));
        lay_out(p);
        mem.put8(gs::kPlayerBitsCa8c, 0xff);
        mem.put32(gs::kModeWord, 0x12345678);
        mem.put8(gs::kJoinByteCb61, 0x77);
        mem.put32(gs::kSceneGate, 0xffffffff);
        for (u16 scene : {u16(0x0102), u16(0x0305)}) {
            mem.put16(gs::kScene, scene);
            expect_same([] { uni_8c0950cc(0x0201); return 0u; }, fn_8c0950cc, 0x0201, 0, 0, 0, 0, false);
            mem.put16(gs::kScene, scene);
            expect_same([] { uni_8c095814(); return 0u; }, fn_8c095814, 0, 0, 0, 0, 0, false);
        }
        expect_same([] { uni_8c095600(); return 0u; }, fn_8c095600, 0, 0, 0, 0, 0, false);
        expect_same([] { uni_8c095668(); return 0u; }, fn_8c095668, 0, 0, 0, 0, 0, false);
        expect_same([] { uni_8c095568(); return 0u; }, fn_8c095568, 0, 0, 0, 0, 0, false);
        for (u32 player : {0u, 3u}) {
            expect_same([&] { uni_8c095718(player); return 0u; }, fn_8c095718, player, 0, 0, 0, 0, false);
            expect_same([&] { uni_8c095732(player); return 0u; }, fn_8c095732, player, 0, 0, 0, 0, false);
        }
    }
    EXPECT_EQ(uni_8c095718(0x103), 3u);
    EXPECT_EQ(mem.get8(gs::kPlayerState + 3), 2u);
}

TEST_F(NativeGameStateTest, SceneChangeClearsOnlyTheGateByte) {
    mem.put16(gs::kScene, 0x0305);
    mem.put32(gs::kSceneGate, 0xaabbccdd);
    uni_8c0950cc(0x0102);
    EXPECT_EQ(mem.get16(gs::kScenePrevious), 0x0305u);
    EXPECT_EQ(mem.get16(gs::kScene), 0x0102u);
    EXPECT_EQ(mem.get32(gs::kSceneGate), 0xaabbcc00u);
}

TEST_F(NativeGameStateTest, PlayerMasks) {
    struct Case {
        Players players;
        u32 humans, activity, result;
    };
    const Case cases[] = {
        {{2, 0, 0, {1, 1, 1, 1}, {2, 0, 2, 2}}, 0xd, 3, 1},
        {{2, 0, 0, {0, 1, 0, 0}, {2, 0, 0, 0}}, 0x1, 2, 0},
        {{0, 0, 0, {1, 1, 1, 1}, {2, 2, 0, 0}}, 0x3, 0, 2},
        {{4, 0, 0, {0, 0, 1, 1}, {2, 2, 0, 0}}, 0x3, 0xc, 2},
        {{4, 0, 0, {1, 1, 1, 1}, {0, 0, 0, 0}}, 0x0, 0xf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        lay_out(c.players);
        EXPECT_EQ(uni_8c0a39c8(), c.humans);
        EXPECT_EQ(uni_8c0a3af0(), c.activity);
        EXPECT_EQ(uni_8c0a3b50(), c.result);
    }
    // The mask is a signed byte: eight players' worth of bits would come back negative.
    mem.put8(gs::kPlayerCount, 8);
    for (u32 i = 0; i < 8; ++i) mem.put8(gs::player_record(i) + gs::kActivity, 1);
    EXPECT_EQ(uni_8c0a3af0(), 0xffffffffu);
}

TEST_F(NativeGameStateTest, PlacesInTheTopTenLists) {
    struct Case {
        u32 value;
        u32 place;
    };
    for (const Case& c : {Case{1000, 0}, Case{5000, 0}, Case{999, 1}, Case{100, 9}, Case{99, 10},
                          Case{0, 10}}) {
        EXPECT_EQ(uni_8c0eb008(c.value), c.place) << c.value;
    }
    // List B compares sign-extended halfwords unsigned: a negative value ranks above all.
    for (const Case& c : {Case{500, 0}, Case{451, 1}, Case{50, 9}, Case{49, 10},
                          Case{0xffff, 0}, Case{0x1ffff, 0}, Case{0x10000, 10}}) {
        EXPECT_EQ(uni_8c0eb054(c.value), c.place) << c.value;
    }
}

TEST_F(NativeGameStateTest, FinishStepPlacesThePlayer) {
    lay_out({2, 0x03, 0x00, {1, 1, 0, 0}, {2, 2, 0, 0}});
    place_values(1, 950, 20);  // list A place 1, list B none
    mem.put8(kEntryRecords + 80, 0x55);
    mem.put16(0x8c36a47c + 2, 9);
    mem.put8(kRankFlags + 1, 0x80);
    uni_8c0cec4a(1);
    EXPECT_EQ(mem.get8(gs::player_record(1) + gs::kHuman), 0u);
    EXPECT_EQ(mem.get8(gs::kJoinBits), 0x01u);
    EXPECT_EQ(mem.get8(gs::kPlayersInGame), 0x02u);
    EXPECT_EQ(mem.get8(kRankFlags + 1), 0x81u);
    EXPECT_EQ(mem.get8(kRankPositionA + 1), 1u);
    EXPECT_EQ(mem.get8(kEntryRecords + 80), 0u);
    EXPECT_EQ(mem.get16(0x8c36a47c + 2), 0u);
    EXPECT_EQ(mem.get16(0x8c27ca92), 0u);
    EXPECT_EQ(mem.get16(0x8c27ca94), 59u);
    EXPECT_EQ(mem.get8(gs::kPlayerState + 1), 3u);
    EXPECT_EQ(mem.get8(gs::kPlayerBitsCa8c), 0x08u);
    place_values(0, 10, 480);  // list B place 1 only
    uni_8c0cec4a(0);
    EXPECT_EQ(mem.get8(kRankFlags), 0x02u);
    EXPECT_EQ(mem.get8(kRankPositionB), 1u);
    EXPECT_EQ(mem.get8(kRankPositionA), 0u);
}

TEST_F(NativeGameStateTest, JoinedPlayersPlaces) {
    mem.put8(gs::kJoinBits, 0x0b);  // players 0, 1, 3
    place_values(0, 50, 10);
    place_values(1, 850, 40);
    place_values(3, 620, 499);
    place_values(2, 2000, 2000);  // not joined
    mem.put16(kSideBits, 0xfff3);
    uni_8c0cecec();
    EXPECT_EQ(mem.get16(kSideBits), 0xfff3u);
    EXPECT_EQ(mem.get8(kRankPositionA + 1), 2u);
    EXPECT_EQ(mem.get8(kRankPositionA + 3), 4u);
    EXPECT_EQ(mem.get8(0x8c369de4), 5u);  // the last joined player placed
    EXPECT_EQ(mem.get8(kRankPositionA + 2), 0u);
    mem.put16(kSideBits, 0);
    uni_8c0ced80();
    EXPECT_EQ(mem.get16(kSideBits), 2u);
    EXPECT_EQ(mem.get8(kRankPositionB + 3), 1u);
    EXPECT_EQ(mem.get8(0x8c369de5), 2u);
    mem.put8(gs::kJoinBits, 0x01);
    uni_8c0cecec();
    EXPECT_EQ(mem.get16(kSideBits), 2u);  // bit 0 cleared, nobody placed
}

using Trace = std::array<u32, 5>;
std::vector<Trace> g_traces;
void record_trace(u32 a, u32 b, u32 c, u32 d, u32 e) { g_traces.push_back({a, b, c, d, e}); }

TEST_F(NativeGameStateTest, SceneSelectorResultsAndTraces) {
    struct Case {
        const char* name;
        u16 scene;
        Players players;
        u8 rank;
        u32 place_a;  // player 0's list A value (joined players place)
        u32 result;
        std::vector<Trace> traces;
    };
    const Case cases[] = {
        {"result scene", 258, {2, 0, 0, {1, 0, 0, 0}, {2, 0, 0, 0}}, 0, 0, 1, {}},
        {"no humans, someone active", 0x101, {2, 0, 0, {0, 1, 0, 0}, {0, 0, 0, 0}}, 0, 0, 2,
         {{2, 2, 0, 0, 2}}},
        {"nobody: placed", 0x101, {2, 1, 0, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, 900, 7,
         {{7, 0, 0, 1, 2}}},
        {"nobody: not placed", 0x101, {2, 1, 0, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, 5, 4,
         {{4, 0, 0, 0, 2}}},
        {"human idle, other active, ranking", 0x101, {2, 0, 0, {0, 1, 0, 0}, {2, 0, 0, 0}}, 7,
         0, 6, {{6, 0, 0, 0, 2}}},
        {"human idle, other active", 0x101, {2, 0, 0, {0, 1, 0, 0}, {2, 0, 0, 0}}, 3, 0, 1,
         {{1, 0, 0, 0, 2}}},
        {"human active", 0x101, {2, 0, 0, {1, 0, 0, 0}, {2, 0, 0, 0}}, 7, 0, 1,
         {{1, 0, 1, 0, 2}}},
        {"human, nobody active", 0x101, {2, 0, 0, {0, 0, 0, 0}, {0, 2, 0, 0}}, 7, 0, 1,
         {{1, 0, 2, 0, 2}}},
    };
    tavun_scene_selector_trace = record_trace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_traces.clear();
        mem.put16(gs::kScene, c.scene);
        lay_out(c.players);
        mem.put8(gs::kRank, c.rank);
        place_values(0, c.place_a, 0);
        mem.put16(kSideBits, 0);
        EXPECT_EQ(uni_8c0cd84c(), c.result);
        EXPECT_EQ(g_traces, c.traces);
    }
    tavun_scene_selector_trace = nullptr;
    EXPECT_EQ(uni_8c0cd84c(), 1u);  // no trace set: the same result
}

TEST_F(NativeGameStateTest, SceneDispatcherGivesTheTaskItsNextHandler) {
    constexpr u32 kTask = task::record_at(5);
    struct Case {
        const char* name;
        u16 scene;
        Players players;
        u8 rank;
        u32 handler;
        u8 rank_after;
    };
    const Case cases[] = {
        {"result scene: saved handler", 258, {2, 0, 0, {1, 0, 0, 0}, {2, 0, 0, 0}}, 0, kHandlerD, 0},
        {"selector 1", 0x101, {2, 0, 0, {1, 0, 0, 0}, {2, 0, 0, 0}}, 0, 0x8c0d1d60, 0},
        {"selector 2", 0x101, {2, 0, 0, {1, 0, 0, 0}, {0, 0, 0, 0}}, 0, 0x8c0d1e14, 0},
        {"selector 4", 0x101, {2, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, 0x8c0d73f8, 0},
        {"selector 6", 0x101, {2, 0, 0, {0, 1, 0, 0}, {2, 0, 0, 0}}, 7, 0x8c0e9b0c, 13},
        {"scene family 3 skips the result scene test", 0x302,
         {2, 0, 0, {1, 0, 0, 0}, {2, 0, 0, 0}}, 0, 0x8c0d1d60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(gs::kScene, c.scene);
        lay_out(c.players);
        mem.put8(gs::kRank, c.rank);
        mem.put8(gs::kDispatchFlags, 0xf1);
        mem.put32(kTask + task::kCallback, kHandlerA);
        mem.put32(kTask + task::kSavedCallback, kHandlerD);
        uni_8c0cd9c4(kTask);
        EXPECT_EQ(field(kTask, task::kCallback), c.handler);
        EXPECT_EQ(mem.get8(gs::kDispatchFlags), 0xf2u);
        EXPECT_EQ(mem.get8(gs::kRank), c.rank_after);
    }
    EXPECT_EQ(mem.get8(gs::kStartLocks) & 3, 3u);
    // The state-3 path moves the players in the game.
    lay_out({2, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}});
    mem.put16(gs::kScene, 0x101);
    uni_8c0cd9c4(kTask);
    EXPECT_EQ(mem.get8(gs::kPlayerState), 3u);
    // A task of 0 is never written through, on either handler path.
    for (u16 scene : {u16(258), u16(0x101)}) {
        mem.put16(gs::kScene, scene);
        const auto before = mem.snapshot();
        uni_8c0cd9c4(0);
        for (const ByteChange& change : mem.diff(before)) EXPECT_GE(change.address, 0x8c000100u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
