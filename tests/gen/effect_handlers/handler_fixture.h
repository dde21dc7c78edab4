#pragma once

// The fixture of the effect handler tests: the spawner fixture with the a029 dispatcher and the
// owner look-ups stubbed, and the side of the owner at hand. Handlers run as the dispatcher
// calls them, with pr its return address.

#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {

class HandlerTest : public SpawnerTest {
protected:
    static constexpr u32 kOpponentLookup = 0x8c0a3836;
    static constexpr u32 kFighterLookup = 0x8c0a377a;
    static constexpr u32 kOpponent = 0x8c350000;
    static constexpr u32 kFighterTask = 0x8c351000;
    static constexpr u32 kSide = 2;
    static constexpr u32 kDispatcherReturn = 0x8c0c6482;  // where the dispatcher's call returns

    void SetUp() override {
        SpawnerTest::SetUp();
        stubs.stub(a029::kDispatcher, returns(0));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        stubs.stub(kFighterLookup, returns(kFighterTask));
        mem.put32(kOwner + actor::kDescriptor, 0xff000200 | (kSide << 2) | 0x31);
        ctx.pr = kDispatcherReturn;
    }
    // r15, pr and r8-r14 as found.
    void expect_preserved() const {
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kDispatcherReturn);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << "r" << n;
    }
    u32 side_record() const { return a029::side_record(kSide); }
    std::vector<StubCall> dispatches() const { return stubs.calls_to(a029::kDispatcher); }
};

}  // namespace orvex::gen::test
