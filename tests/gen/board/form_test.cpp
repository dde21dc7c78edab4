// The fixed form of the board code: cycles by the rule, store pcs, loop-head polls and the
// return of every call to its own resume point.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/credits.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

class BoardForm : public BoardTest {};

TEST_F(BoardForm, LeafCyclesFollowTheRule) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u64 cycles;  // entry 1, loads and stores 1 each, return 2
    };
    const Case cases[] = {
        {"state address", fn_8c0f525c, 3},
        {"coin fault", fn_8c0f4c14, 4},
        {"coin step off: four stores", fn_8c0f4ed0, 7},
        {"software reset: one store", fn_8c0f65e8, 4},
        {"mapping: mode and layout", fn_8c0f8774, 5},
    };
    mem.put8(io::state::kBase + io::state::kSharedSlots, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[4] = 1;
        EXPECT_EQ(run_cycles(c.fn), c.cycles);
    }
}

TEST_F(BoardForm, StoresCarryTheFunctionsAddress) {
    ASSERT_TRUE(run(fn_8c0f4ed0));
    for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0f4ed0u);
    mem.clear_logs();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0f811e));
    ASSERT_EQ(mem.stores.size(), 10u);
    for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0f811eu);
}

TEST_F(BoardForm, LoopsPollAtTheirHeadsAndCallsReturnToTheirResumePoints) {
    for (u32 t : {0x8c0f77d4u, 0x8c0f8258u, 0x8c0f6e3cu, 0x8c0f4fdcu}) stubs.stub(t);
    mem.put_bytes(io::kCoinInputMasks, {1, 2, 4, 8});
    mem.put8(io::coin_input::kFall, 0x01);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(run(fn_8c0f4c38));
    // Entry polls of the step and its callees, and one loop-head poll between the two slots.
    std::vector<u32> polls = hooks.poll_pcs();
    EXPECT_EQ(std::count(polls.begin(), polls.end(), 0x8c0f4c60u), 1);
    EXPECT_EQ(polls.front(), 0x8c0f4c38u);
    std::vector<u32> returns;
    for (const StubCall& c : stubs.calls) returns.push_back(c.pr);
    EXPECT_EQ(returns, (std::vector<u32>{0x8c0f4ca0, 0x8c0f4cb0, 0x8c0f4cc0, 0x8c0f4e90}));
    for (const StubCall& c : stubs.calls) EXPECT_EQ(c.pc, c.pr - 4);
}

}  // namespace
}  // namespace orvex::gen::test
