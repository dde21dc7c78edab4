// A command matched end to end: input updates logged in the channel's frame log, the input
// candidate 0x8c080d10 and the real matcher with its frame-log reads, gauges, availability
// check and history reset; the sub-state request (stubbed) follows the match.
#include <gtest/gtest.h>

#include "gen/records/player.h"
#include "gen/tavun_part_07/input_candidates.h"
#include "tests/gen/command_matcher/matcher_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCandidateTable = 0x8c12a368;
constexpr u32 kLinkLookup = 0x8c0b6440, kRefusal = 0x8c07da5a, kSubstate = 0x8c07914e;

class EndToEnd : public MatcherTest {
protected:
    EndToEnd() { real_callees = true; }
    void SetUp() override {
        MatcherTest::SetUp();
        for (u32 fn : {0x8c07f724u, 0x8c07a210u, 0x8c07a40cu, 0x8c0a5a50u, 0x8c07f6c0u})
            stubs.allow(fn);
        stubs.stub(kRefusal, returns(0));
        stubs.stub(kSubstate);
        mem.put32(kActor + actor::kStateFlags490, 0x2);
        mem.put32(player::record(kSide) + player::kTeamResource, 40);
        mem.put32(player::record(kSide) + player::kTeamResource + 4, 7);
        // Five entries: a gauge-hungry one first, then down-forward + 0x0200 costing 16, then
        // three on buttons never pressed here.
        const Candidate unused = {.action = 0x7f, .buttons = 0x3000};
        table(kCandidateTable, {{.action = 0x70, .buttons = 0x0200, .meter_min = 64},
                                {.action = 0x71, .buttons = 0x0205, .history_mode = 3,
                                 .meter_min = 16, .meter_cost = 16},
                                unused, unused, unused});
    }
};

TEST_F(EndToEnd, MatchedCommandRequestsItsSubstate) {
    // Updates newest first: nothing new; 0x0200 pressed with down-forward (0x5) held; 0x5 alone.
    frames({0x0205, 0x0205, 0x0005, 0x0000}, 3);
    stubs.stub(kLinkLookup, returns(0x0004));
    fill_registers();
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c080d10));
    EXPECT_EQ(ctx.r[0], 0x71u);
    // The pressed update was one back: the gauge charge, the history reset of mode 3 (frame log
    // cleared, its fill 0), the link code 4 and the sub-state request.
    EXPECT_EQ(mem.get16(kActor + actor::kResourceChange4da), u16(-16));
    EXPECT_EQ(mem.get16(record() + input::kFrameFill), 0);
    EXPECT_EQ(mem.get16(record() + input::kFrameLog + 4 * kHead + 2), 0);
    const auto lookups = stubs.calls_to(kLinkLookup);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].r[1], 0x71u);
    const auto requests = stubs.calls_to(kSubstate);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].r[0], kActor);
    EXPECT_EQ(requests[0].r[1], 4u);
    EXPECT_EQ(requests[0].r[2], 8u);
    EXPECT_EQ(mem.get8(kActor + actor::kSwitchMember507), 255);
}

TEST_F(EndToEnd, NothingMatchesWithoutThePress) {
    frames({0x0205, 0x0205, 0x0205, 0x0205}, 3);  // held all along, never newly pressed
    stubs.stub(kLinkLookup, returns(0x0004));
    fill_registers();
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c080d10));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_TRUE(stubs.calls_to(kSubstate).empty());
    EXPECT_EQ(mem.get16(record() + input::kFrameFill), 3);
}

}  // namespace
}  // namespace orvex::gen::test
