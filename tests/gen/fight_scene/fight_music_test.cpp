// The fight music: which player's team chooses it, the member group for team groups 18-20, the
// low byte of the table entry, and when the music changes.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/tavun_part_12/fight_music.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTeamGroup = 0x8c0a396a;
constexpr u32 kMemberGroup = 0x8c0a4b98;
constexpr u32 kStopMusic = 0x8c0a2038;
constexpr u32 kStartMusic = 0x8c0a1e8c;

class FightMusic : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 c = 0; c < 256; ++c) mem.put16(fight_scene::kMusicTable + 2 * c, u16(0x1200 + 3 * c));
        mem.put16(fight_scene::kMusicTable + 2 * 9, 0x1234);
        stubs.stub(kStopMusic);
        stubs.stub(kStartMusic);
    }
};

TEST_F(FightMusic, ChoosesThePlayerAndTheMusic) {
    struct Case {
        const char* name;
        u8 join_bits, pick_bits;
        std::array<u8, 4> human;
        u32 group, member;  // results of the two group queries
        u32 player;
        u32 index;
    };
    const Case cases[] = {
        {"one player: first not human", 1, 0, {1, 2, 2, 2}, 9, 0, 1, 9},
        {"one player: all human", 2, 0, {1, 1, 1, 1}, 9, 0, 0, 9},
        {"one player: only the last is not", 1, 0, {1, 1, 1, 0}, 4, 0, 3, 4},
        {"two players: picking human", 3, 2, {1, 1, 2, 2}, 9, 0, 1, 9},
        {"two players: nobody picks", 3, 0, {1, 1, 2, 2}, 9, 0, 0, 9},
        {"two players: a picking non-human is skipped", 7, 5, {2, 1, 1, 2}, 9, 0, 2, 9},
        {"group 19 takes the member's group", 1, 0, {1, 0, 0, 0}, 19, 5, 1, 5},
        {"group 18", 1, 0, {1, 0, 0, 0}, 18, 0x1ff, 1, 0xff},
        {"group 20", 1, 0, {1, 0, 0, 0}, 20, 17, 1, 17},
        {"group 21 is its own", 1, 0, {1, 0, 0, 0}, 21, 5, 1, 21},
        {"only the low byte of the group", 1, 0, {1, 0, 0, 0}, 0x309, 5, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put8(game_state::kJoinBits, c.join_bits);
        mem.put8(fight_scene::kPlayerPickBits, c.pick_bits);
        for (u32 i = 0; i < 4; ++i) mem.put8(player::record(i) + player::kHuman, c.human[i]);
        mem.put8(game_state::kRank, 3);
        stubs.stub(kTeamGroup, returns(c.group));
        stubs.stub(kMemberGroup, returns(c.member));
        fill_registers();
        ctx.r[4] = 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cbea0));

        const auto groups = stubs.calls_to(kTeamGroup);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].r[0], c.player);
        EXPECT_EQ(groups[0].pr, 0x8c0cbf1cu);
        const auto members = stubs.calls_to(kMemberGroup);
        const bool by_member = (c.group & 0xff) >= 18 && (c.group & 0xff) <= 20;
        ASSERT_EQ(members.size(), by_member ? 1u : 0u);
        if (by_member) EXPECT_EQ(members[0].r[0], c.player);
        const auto starts = stubs.calls_to(kStartMusic);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].r[0], 0x400u | (mem.get16(fight_scene::kMusicTable + 2 * c.index) & 0xff));
        expect_kept(before, {0, 1, 4});
    }
}

TEST_F(FightMusic, ChangesByCaseAndRank) {
    struct Case {
        u32 r4;
        u8 rank;
        bool changes;
    };
    const Case cases[] = {{0, 3, true}, {0, 7, false}, {1, 7, true}, {1, 6, false}, {0x100, 7, true}};
    stubs.stub(kTeamGroup, returns(9));
    mem.put8(game_state::kJoinBits, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r4 << " rank " << int(c.rank));
        stubs.calls.clear();
        mem.put8(game_state::kRank, c.rank);
        ctx.r[4] = c.r4;
        ASSERT_TRUE(run(fn_8c0cbea0));
        if (!c.changes) {
            EXPECT_EQ(stubs.calls.size(), 1u);
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[1].target, kStopMusic);
        EXPECT_EQ(stubs.calls[1].pr, 0x8c0cbf60u);
        EXPECT_EQ(stubs.calls[2].target, kStartMusic);
        EXPECT_EQ(stubs.calls[2].pr, 0x8c0cbf70u);
        EXPECT_EQ(stubs.calls[2].r[0], 0x434u);  // entry 0x1234: the high byte is ignored
    }
}

}  // namespace
}  // namespace orvex::gen::test
