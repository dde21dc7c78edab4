// State entries: flag read-modify-writes and the countdown clear; per-frame pieces: call order
// and arguments reloaded from the frame.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_09/actor_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kTask = 0x8c310000;
constexpr u32 kCountdownClear = 0x8c0849a0;

class StateEntries : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kCountdownClear);
    }
};

TEST_F(StateEntries, FormsAAndBClearTheirBitsAndTheCountdown) {
    struct Case {
        sh4::GuestFn fn;
        u32 self;
        bool form_a;
    };
    const Case cases[] = {
        {fn_8c0aa4c8, 0x8c0aa4c8, true},  {fn_8c0aa50c, 0x8c0aa50c, true},
        {fn_8c0aa550, 0x8c0aa550, true},  {fn_8c0aa594, 0x8c0aa594, true},
        {fn_8c0aa5d8, 0x8c0aa5d8, false}, {fn_8c0aa60c, 0x8c0aa60c, true},
        {fn_8c0aa650, 0x8c0aa650, true},  {fn_8c0aa694, 0x8c0aa694, true},
        {fn_8c0aa6d8, 0x8c0aa6d8, true},  {fn_8c0aa71c, 0x8c0aa71c, true},
        {fn_8c0aa760, 0x8c0aa760, true},  {fn_8c0aa7a4, 0x8c0aa7a4, true},
        {fn_8c0aa7e8, 0x8c0aa7e8, true},  {fn_8c0aa82c, 0x8c0aa82c, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        mem.put32(kActor + actor::kActionFlags494, 0xffffffff);
        mem.put32(kActor + actor::kStateFlags270, 0xffffffff);
        for (u32 i = 0; i < 16; ++i) mem.put8(kActor + actor::kShake + i, u8(0x11 * (i + 1)));
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), 0xf7ffffffu);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), c.form_a ? 0xfffff9ffu : 0xffffffffu);
        // The clear writes u16 +0, +2, +4 and u32 +8, +12; bytes 6-7 are padding it leaves.
        for (u32 i = 0; i < 16; ++i) {
            if (i == 6 || i == 7) continue;
            EXPECT_EQ(mem.get8(kActor + actor::kShake + i), 0) << i;
        }
        // The flag words are written first, each once, in order.
        ASSERT_GE(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[1].address, kActor + actor::kActionFlags494);
        if (c.form_a) {
            EXPECT_EQ(mem.stores[2].address, kActor + actor::kStateFlags270);
        }
    }
}

TEST_F(StateEntries, SetRoutineOnlySetsBit27) {
    for (u32 before : {0u, 0x08000000u, 0x12345678u}) {
        SCOPED_TRACE(before);
        mem.put32(kActor + actor::kActionFlags494, before);
        mem.put32(kActor + actor::kShake, 0xabcd);
        fill_registers();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0aa4a8));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), before | 0x08000000u);
        EXPECT_EQ(mem.get32(kActor + actor::kShake), 0xabcdu);
        EXPECT_TRUE(stubs.calls.empty());
    }
}

// Each stub scrambles r4-r6, so the next call shows that its arguments were reloaded.
StubResult scrambling(u32 r0 = 0) {
    StubResult s;
    s.r0 = r0;
    s.action = [](sh4::Ctx& c, Memory&) {
        c.r[4] = 0xdead0004;
        c.r[5] = 0xdead0005;
        c.r[6] = 0xdead0006;
    };
    return s;
}

class FramePieces : public GuestTest {};

TEST_F(FramePieces, AnimationPartCallsInOrderWithReloadedArguments) {
    const u32 targets[] = {0x8c082712, 0x8c082616, 0x8c0844fc, 0x8c084a34, 0x8c0824b8, 0x8c08258c};
    for (u32 t : targets) stubs.stub(t, scrambling());
    mem.put8(kActor + actor::kFacing, 0xfe);
    fill_registers();
    ctx.r[4] = kActor;
    ctx.r[5] = kTask;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0aac9c));
    ASSERT_EQ(stubs.calls.size(), 6u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(stubs.calls[i].target, targets[i]);
    EXPECT_EQ(stubs.calls[0].r[0], kActor);
    EXPECT_EQ(stubs.calls[0].r[1], kTask);
    EXPECT_EQ(stubs.calls[1].r[0], kActor);
    EXPECT_EQ(stubs.calls[1].r[1], kTask);
    EXPECT_EQ(stubs.calls[2].r[0], kActor);
    EXPECT_EQ(stubs.calls[2].r[1], kActor + 0x268);
    EXPECT_EQ(stubs.calls[2].r[2], 0xfffffffeu);  // the facing byte sign-extended
    EXPECT_EQ(stubs.calls[3].r[0], kActor + 0x5f8);
    EXPECT_EQ(stubs.calls[4].r[0], kActor);
    EXPECT_EQ(stubs.calls[5].r[0], kActor);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(FramePieces, RegistrationPassesItsResultOn) {
    for (u32 result : {0u, 1u, 0xffffffffu}) {
        SCOPED_TRACE(result);
        stubs.stub(0x8c08d898, scrambling(result));
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0aad10));
        EXPECT_EQ(ctx.r[0], result);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
    }
}

TEST_F(FramePieces, TailCallsInOrderWithTheActor) {
    const u32 targets[] = {0x8c076808, 0x8c0dc6b4, 0x8c0b1804, 0x8c078f80};
    for (u32 t : targets) stubs.stub(t, scrambling());
    fill_registers();
    ctx.r[4] = kActor;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0aad2c));
    ASSERT_EQ(stubs.calls.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(stubs.calls[i].target, targets[i]);
        EXPECT_EQ(stubs.calls[i].r[0], kActor);
    }
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test
