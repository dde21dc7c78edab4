// The per-frame actor post-update (the gauge step only for controlled actors, then the stage
// check and the four box routines in order, each with the actor), the status-bit step entry and
// the finishing class table.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c400000;
constexpr u32 kGaugeStep = 0x8c0a5bf0;
constexpr u32 kStage = 0x8c087caa;
constexpr u32 kStatusBits = 0x8c0dc6b4;
const u32 kBoxSteps[] = {0x8c0b1a16, 0x8c0b1a64, 0x8c0b1ab4, 0x8c0b1b94};

class ActorHelpers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        // Each callee scribbles over r4 so that a missing reload shows.
        StubResult scribble;
        scribble.action = [](sh4::Ctx& c, Memory&) { c.r[4] = 0x1234; };
        for (u32 target : {kGaugeStep, kStage, kBoxSteps[0], kBoxSteps[1], kBoxSteps[2], kBoxSteps[3]})
            stubs.stub(target, scribble);
        StubResult bits = returns(0x77);
        stubs.stub(kStatusBits, bits);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
};

TEST_F(ActorHelpers, PostUpdateOrder) {
    struct Case {
        const char* name;
        u32 descriptor;
        bool gauges;
    };
    const Case cases[] = {
        {"no controller bit: no gauge step", 0x24, false},
        {"player controlled", 0x124, true},
        {"computer controlled", 0x204, true},
        {"both bits", 0x300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c076808));
        std::vector<u32> want;
        if (c.gauges) want.push_back(kGaugeStep);
        want.push_back(kStage);
        for (u32 box : kBoxSteps) want.push_back(box);
        std::vector<u32> targets;
        for (const StubCall& call : stubs.calls) {
            targets.push_back(call.target);
            EXPECT_EQ(call.r[0], kActor);
            EXPECT_EQ(call.pc + 4, call.pr);
        }
        EXPECT_EQ(targets, want);
        EXPECT_EQ(mem.get32(before.r[15] - 4), before.pr);
        EXPECT_EQ(mem.get32(before.r[15] - 8), kActor);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(ActorHelpers, StatusBitStepEntry) {
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c075952));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], kActor);
    EXPECT_EQ(ctx.r[0], 0x77u);
    EXPECT_EQ(ctx.r[4], kActor);  // popped back
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(ActorHelpers, FinishingClass) {
    struct Case {
        u8 action_class;
        u32 descriptor;
        u8 stored;  // 0xee: kept
    };
    const Case cases[] = {
        {0x00, 0x00, 0}, {0x10, 0x00, 0}, {0x20, 0x00, 0}, {0x30, 0x00, 0},    {0x40, 0x00, 1},
        {0x50, 0x00, 2}, {0x60, 0x00, 3}, {0x60, 0x07, 3}, {0x70, 0x04, 0xee}, {0x08, 0x04, 0xee},
        {0x90, 0x04, 0xee}, {0x40, 0x0c, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action_class));
        SCOPED_TRACE(c.descriptor);
        SetUp();
        for (u32 side = 0; side < 4; ++side) mem.put8(player::record(side) + player::kB2b, 0xee);
        mem.put8(kActor + actor::kStatClass3ec, c.action_class);
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c075974));
        const u32 side = (c.descriptor >> 2) & 3;
        for (u32 s = 0; s < 4; ++s)
            EXPECT_EQ(mem.get8(player::record(s) + player::kB2b), s == side ? c.stored : 0xee) << s;
        EXPECT_EQ(mem.get32(before.r[15] - 4), kActor);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_TRUE(stubs.calls.empty());
    }
    EXPECT_EQ(player::record(1) + player::kB2b, 0x8c27cdc7u);
}

}  // namespace
}  // namespace orvex::gen::test
