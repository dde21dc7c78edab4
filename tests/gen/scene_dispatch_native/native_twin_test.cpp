// The scene selector and dispatcher against their native replacements: on each game state both
// give the same result and leave the same RAM changes outside the stack, with every callee the
// translated one.
#include <array>

#include "gen/records/game_state.h"
#include "gen/records/scene_dispatch.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene_dispatch.h"
#include "port/native/game_state/game_state.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace sd = scene_dispatch;

struct State {
    const char* name;
    u16 scene;
    u8 count, joined, in_game, rank;
    std::array<u8, 4> activity, human;
    u32 score;  // player 0's score value; the thresholds are 1000, 900, ... 100
};

const State kStates[] = {
    {"scene 258", 258, 2, 0, 0, 7, {1, 0, 0, 0}, {2, 0, 0, 0}, 0},
    {"marked, nobody active", 0x303, 2, 0, 0, 7, {0, 0, 0, 0}, {0, 2, 0, 0}, 0},
    {"marked idle, other active, rank 7", 0x303, 2, 0, 0, 7, {0, 1, 0, 0}, {2, 0, 0, 0}, 0},
    {"marked idle, other active, rank 6", 0x303, 2, 0, 0, 6, {0, 1, 0, 0}, {2, 0, 0, 0}, 0},
    {"marked active", 0x303, 2, 0, 0, 7, {1, 0, 0, 0}, {2, 0, 0, 0}, 0},
    {"unmarked, player 1 active", 0x303, 2, 0, 0, 0, {1, 1, 0, 0}, {0, 0, 0, 0}, 0},
    {"unmarked, player 2 active", 0x303, 2, 0, 0, 0, {0, 1, 0, 0}, {1, 1, 0, 0}, 0},
    {"nobody active, placed", 0x303, 2, 1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 950},
    {"nobody active, not placed", 0x303, 2, 1, 2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 5},
    {"no players in use", 0x105, 0, 3, 0, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, 0},
};

class SceneDispatchTwins : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        for (u32 k = 0; k < 10; ++k) {
            mem.put32(sd::kScoreTable + 12 + 16 * k, 1000 - 100 * k);
            mem.put16(sd::kRecordTable + 10 + 12 * k, u16(500 - 50 * k));
        }
    }
    void lay_out(const State& s) {
        mem.put16(gs::kScene, s.scene);
        mem.put8(gs::kPlayerCount, s.count);
        mem.put8(gs::kJoinBits, s.joined);
        mem.put8(gs::kPlayersInGame, s.in_game);
        mem.put8(gs::kRank, s.rank);
        mem.put8(gs::kDispatchFlags, 0xf1);
        mem.put16(sd::kSideBits, 0x40);
        for (u32 i = 0; i < 4; ++i) {
            mem.put8(gs::player_record(i) + gs::kActivity, s.activity[i]);
            mem.put8(gs::player_record(i) + gs::kHuman, s.human[i]);
        }
        mem.put32(gs::player_record(0) + gs::kAccumulator44, s.score);
        mem.put32(kTask + task::kCallback, 0x8c0cd9c4);
        mem.put32(kTask + task::kSavedCallback, 0x8c0cd9c4);
    }
    static constexpr u32 kTask = task::kSystemTask;
};

TEST_F(SceneDispatchTwins, SelectorMatchesItsNativeReplacement) {
    for (const State& s : kStates) {
        SCOPED_TRACE(s.name);
        lay_out(s);
        expect_same([] { return uni_8c0cd84c(); }, fn_8c0cd84c);
    }
}

TEST_F(SceneDispatchTwins, DispatcherMatchesItsNativeReplacement) {
    for (const State& s : kStates) {
        SCOPED_TRACE(s.name);
        lay_out(s);
        expect_same([] { uni_8c0cd9c4(kTask); return 0u; }, fn_8c0cd9c4, kTask, 0, 0, 0, 0, false);
    }
}

}  // namespace
}  // namespace orvex::gen::test
