// The translated score accumulator add and the native helper the native action updates use
// leave the same RAM over a table of join bits, players and amounts.
#include <vector>

#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

class AccumulatorTwin : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        tavun::view::enter(mem);
    }
    // Lays out the state; each of the four accumulators gets its own start value.
    void state(u8 joins) {
        mem.put8(game_state::kJoinBits, joins);
        for (u32 p = 0; p < 4; ++p) mem.put32(player::record(p) + player::kAccumulator44, 0x7ffffff0 + p);
    }
};

TEST_F(AccumulatorTwin, SameRamAsTheNativeHelper) {
    struct Case {
        u8 joins;
        u32 player, amount;
    };
    const Case cases[] = {{0, 0, 100}, {1, 1, 0x20}, {2, 3, 0xffffff00}, {3, 2, 500}, {0xff, 0, 1}, {0xfc, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.joins) << " " << c.player << " " << c.amount);
        state(c.joins);
        const std::vector<u8> start = mem.snapshot();
        ctx.r[4] = c.player;
        ctx.r[5] = c.amount;
        ASSERT_TRUE(run(fn_8c0a5e94));
        const std::vector<ByteChange> twin = mem.diff(start);

        state(c.joins);
        const std::vector<u8> again = mem.snapshot();
        run_checked([&] { uni_8c0a5e94(c.player, c.amount); });
        // The native helper pushes nothing; the twin's run leaves no stack words either.
        EXPECT_EQ(mem.diff(again), twin);
    }
}

}  // namespace
}  // namespace orvex::gen::test
