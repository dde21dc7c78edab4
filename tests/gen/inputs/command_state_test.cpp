// Command-input record state, the blocked test with each of its conditions, and the gauge
// costs of record 0, with the refusal test, the classification lookup and the cancel
// classification stubbed.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_06/command_costs.h"
#include "gen/tavun_part_07/command_state.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kRefusalTest = 0x8c07da5a, kClassLookup = 0x8c0b6440, kCancelKind = 0x8c07ee94;
constexpr u32 kFrameCounter = 0x8c27cb84;
constexpr u32 kFlags12Side1 = 0x8c27cbb6 + 0x1f8;

u32 slot(u32 i) { return kActor + actor::kCommandInputs + command::kInputRecordSize * i; }

class CommandState : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kActor + actor::kDescriptor, 0x4);  // side 1 in bits 2-3
        mem.put16(slot(0) + command::kInputAction, 0x10);
        mem.put16(slot(1) + command::kInputAction, 0x11);
        stubs.stub(kRefusalTest, returns(0));
        stubs.stub(kClassLookup, returns(0xffff0001));
        stubs.allow(0x8c07dd12);
        stubs.allow(0x8c07d7cc);
        stubs.allow(0x8c0a42c8);
    }
    u32 call(sh4::GuestFn fn, u32 r5 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(CommandState, RecordStateWord) {
    const struct {
        u8 timer0, timer1;
        u32 blocked_action;  // the refusal test refuses this action
        u32 state;
        size_t tests;
    } cases[] = {
        {0, 0, 0, 0, 0}, {3, 0, 0, 2, 1}, {3, 0, 0x10, 1, 1}, {0, 1, 0, 8, 1},
        {0, 1, 0x11, 4, 1}, {1, 1, 0x11, 6, 2}, {1, 1, 0x10, 9, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        mem.put8(slot(0) + command::kInputTimer, c.timer0);
        mem.put8(slot(1) + command::kInputTimer, c.timer1);
        const u32 blocked = c.blocked_action;
        stubs.stub(kRefusalTest, {.action = [blocked](sh4::Ctx& x, Memory&) { x.r[0] = x.r[5] == blocked; }});
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c07d750), c.state);
        const auto tests = stubs.calls_to(kRefusalTest);
        ASSERT_EQ(tests.size(), c.tests);
        if (c.tests == 2) {
            EXPECT_EQ(tests[0].r[1], 0x10u);  // record 0 first
            EXPECT_EQ(tests[1].r[1], 0x11u);
        }
    }
}

TEST_F(CommandState, BlockedTestConditions) {
    const struct {
        const char* name;
        u32 refusal, link, hold494, lock;
        u16 flags12;
        u32 frame;
        u32 blocked;
    } cases[] = {
        {"free", 0, 1, 0, 0, 0, 1, 0},
        {"refused", 1, 1, 0, 0, 0, 1, 1},
        {"held", 0, 1, 0x08000000, 0, 0, 1, 1},
        {"no link code", 0, 0xffff0000, 0, 0, 0, 1, 1},
        {"input lock", 0, 1, 0, 1, 0, 1, 1},
        {"bit 5 without bit 2", 0, 1, 0, 0, 0x0020, 1, 1},
        {"bits 5 and 2", 0, 1, 0, 0, 0x0024, 1, 0},
        {"bit 13 without bit 10", 0, 1, 0, 0, 0x2000, 1, 1},
        {"bits 13 and 10", 0, 1, 0, 0, 0x2400, 1, 0},
        {"bit 9 off the fourth frame", 0, 1, 0, 0, 0x0200, 5, 1},
        {"bit 9 on the fourth frame", 0, 1, 0, 0, 0x0200, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kRefusalTest, returns(c.refusal));
        stubs.stub(kClassLookup, returns(c.link));
        mem.put32(kActor + actor::kActionFlags494, c.hold494);
        mem.put16(kActor + 0x4fe, u16(c.lock));
        mem.put16(kFlags12Side1, c.flags12);
        mem.put32(kFrameCounter, c.frame);
        mem.put16(slot(1) + command::kInputLinkCode, 0x8001);
        mem.put8(slot(1) + command::kInputMode, 0x83);
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c07d7cc, 1), c.blocked);
        const auto refusal = stubs.calls_to(kRefusalTest);
        ASSERT_EQ(refusal.size(), 1u);  // every step runs
        EXPECT_EQ(refusal[0].r[1], 0x11u);
        EXPECT_EQ(refusal[0].r[2], 0xffff8001u);
        EXPECT_EQ(refusal[0].r[3], 0xffffff83u);
        const auto lookup = stubs.calls_to(kClassLookup);
        ASSERT_EQ(lookup.size(), 1u);
        EXPECT_EQ(lookup[0].r[2], 1u);
    }
}

TEST_F(CommandState, CostStep) {
    mem.put_float(0x8c07d698, 4.0f);
    mem.put_float(0x8c07d69c, 140.0f);
    mem.put_float(0x8c07d740, 4.0f);
    mem.put_float(0x8c07d744, 112.0f);
    const struct {
        const char* name;
        u8 mode, cost0, cost1;
        u32 kind;
        u16 charge0, charge1;
        size_t kinds;
    } cases[] = {
        {"full charges", 0, 0xc0, 0x80, 0, 560, 448, 2},
        {"nothing without bits 6-7", 0, 0x1f, 0x1f, 0, 0, 0, 2},
        {"scaled", 1, 0x40 | (2 << 2) | 1, 0x40 | (1 << 2) | 2, 0, 315, 168, 2},
        {"kind 1 base", 0, 0, 0x80, 1, 0, 560, 2},
        {"kind 2 base", 0, 0, 0, 2, 0, 112, 2},
        {"kind 4 no base", 0, 0, 0x80, 4, 0, 448, 2},
        {"mode 2: no classification", 2, 0, 0x80, 1, 0, 448, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(slot(0) + command::kInputMode, c.mode);
        mem.put8(slot(0) + command::kInputCost0, c.cost0);
        mem.put8(slot(0) + command::kInputCost1, c.cost1);
        mem.put16(kActor + 0x4da, 100);
        mem.put16(kActor + 0x4e0, 1000);
        mem.put32(kActor + 0xf8, 0x12345678);
        stubs.stub(kCancelKind, returns(c.kind));
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c07d548), 0u);
        EXPECT_EQ(mem.get16(kActor + 0x4da), u16(100 - c.charge0));
        EXPECT_EQ(mem.get16(kActor + 0x4e0), u16(1000 - c.charge1));
        const auto kinds = stubs.calls_to(kCancelKind);
        ASSERT_EQ(kinds.size(), c.kinds);
        for (const auto& k : kinds) {
            EXPECT_EQ(k.r[3], 0x10u);
            EXPECT_EQ(k.stack[0], 0x12345678u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
