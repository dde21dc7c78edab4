// The interruption reset: its calls in order with their arguments and sites, the side's effect
// stop with the stacked event operands, and the stores it leaves.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/interruption_reset.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kFighterTask = 0x8c2f0000;
constexpr u32 kContextActor = 0x8c301000;
constexpr u32 kSide = 2;
constexpr u32 kSlot = 1;
constexpr u32 kActive = 0x8c35bde4 + kSide;
constexpr u32 kEffect = 0x8c35bdec + 36 * kSide;

constexpr u32 kMarker = 0x8c0b6e26;
constexpr u32 kInputClear = 0x8c07bbe0;
constexpr u32 kSignal = 0x8c0db530;
constexpr u32 kCommandClear = 0x8c07f26a;
constexpr u32 kFlagsRead = 0x8c0a42c8;
constexpr u32 kFlagsWrite = 0x8c0a42f0;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kEvent = 0x8c0c6338;
constexpr u32 kContextActorLookup = 0x8c0a374a;

class InterruptionReset : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0ac774);
        for (u32 t : {kMarker, kInputClear, kSignal, kCommandClear, kFlagsWrite}) stubs.stub(t, {});
        stubs.stub(kFlagsRead, returns(0xffff));
        stubs.stub(kFighterContext, returns(kFighterTask));
        stubs.stub(kEvent, {});
        stubs.stub(kContextActorLookup, returns(kContextActor));
        for (u32 off = 0x380; off < 0x5a0; off += 4) mem.put32(kActor + off, 0);
        mem.put32(kActor + actor::kDescriptor, kSide << 2 | kSlot << 4 | 0x100);
        mem.put16(kActor + actor::kFacing, 0xffff);
        mem.put8(kContextActor + 0x16, 0xff);
        mem.put32(kActor + actor::kContactLock39a, 0x00050007);
    }
    void go(u32 flags494, u8 active, u8 state) {
        mem.put32(kActor + actor::kActionFlags494, flags494);
        mem.put8(kActive, active);
        mem.put8(kEffect, state);
        mem.put32(kEffect + 4, 0x3f800000);
        mem.put8(kEffect + 8, 2);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        before_ = regs();
        ASSERT_TRUE(run(fn_8c0aaf3c));
    }
    sh4::Ctx before_{};
};

TEST_F(InterruptionReset, CallsInOrderWithTheirArguments) {
    struct Case {
        u32 flags494;
        u8 active, state;
        bool commands, effect;
    };
    const Case cases[] = {
        {0, 0, 0, true, false},
        {1, 0, 0, false, false},
        {0, 1, 0, true, true},
        {0, 0, 3, true, true},
        {1, 0x80, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags494 << " " << int(c.active) << " " << int(c.state));
        go(c.flags494, c.active, c.state);
        struct Call {
            u32 target, pr, r4, r5;
            bool operator==(const Call&) const = default;
        };
        const u32 d = kSide << 2 | kSlot << 4 | 0x100;
        std::vector<Call> want{{kMarker, 0x8c0aaf5e, d, 0}, {kInputClear, 0x8c0aaf6a, kSide, 0x10},
                               {kSignal, 0x8c0aaf76, kSide, 0}};
        if (c.commands) {
            want.push_back({kCommandClear, 0x8c0aaf86, kActor, 0});
            want.push_back({kCommandClear, 0x8c0aaf92, kActor, 1});
        }
        want.push_back({kFlagsRead, 0x8c0aaf9e, d, 0});
        want.push_back({kFlagsWrite, 0x8c0aafaa, d, 0xdfdf});
        if (c.effect) {
            want.push_back({kFighterContext, 0x8c0aafe2, d, 0});
            want.push_back({kEvent, 0x8c0ab002, 52, 0});
        }
        want.push_back({kContextActorLookup, 0x8c0ab01a, kSide, 0});
        std::vector<Call> got;
        for (const StubCall& s : stubs.calls) {
            const bool r5_matters = s.target == kInputClear || s.target == kSignal ||
                                    s.target == kCommandClear || s.target == kFlagsWrite;
            got.push_back({s.target, s.pr, s.r[0], r5_matters ? s.r[1] : 0});
            if (s.target == kEvent) {
                EXPECT_EQ(s.stack[0], kFighterTask);
                EXPECT_EQ(s.stack[1], 0u);
                EXPECT_EQ(s.stack[2], 0u);
            }
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(mem.get8(kActive), 0);
        EXPECT_EQ(mem.get8(kEffect), 0);
        EXPECT_EQ(mem.get32(kEffect + 4), c.effect ? 0u : 0x3f800000u);
        EXPECT_EQ(mem.get8(kEffect + 8), 2);  // the flash type stays
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), 0x3f);
        EXPECT_EQ(mem.get8(kActor + actor::kFacing + 1), 0xff);
        EXPECT_EQ(mem.get8(kContextActor + 0x16), 0xfc);
        const u32 slot = player::team_slot(kSide, kSlot);
        EXPECT_EQ(mem.get8(slot + player::kSlotField18), 0);
        EXPECT_EQ(mem.get8(slot + player::kSlotField19), 0);
        EXPECT_EQ(mem.get32(kActor + actor::kContactLock39a), 0u);
        EXPECT_EQ(mem.get16(kActor + actor::kContactLock39c), 0);
        // Frame r14, pr; the operands are gone again.
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before_.r[14], kCallerPr}));
        expect_kept(before_, {0, 1, 2, 4, 5});
    }
}

TEST_F(InterruptionReset, NoContextActorMeansNoStoreThere) {
    stubs.stub(kContextActorLookup, returns(0));
    go(0, 0, 0);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c000000u);
    EXPECT_EQ(mem.get8(kContextActor + 0x16), 0xff);
}

TEST_F(InterruptionReset, StoresTheTailInOrder) {
    go(0, 0, 0);
    const u32 slot = player::team_slot(kSide, kSlot);
    std::vector<u32> tail;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) tail.push_back(s.address);
    ASSERT_GE(tail.size(), 5u);
    tail.erase(tail.begin(), tail.end() - 5);
    EXPECT_EQ(tail, (std::vector<u32>{kContextActor + 0x16, slot + 0x18, slot + 0x19,
                                      kActor + 0x39a, kActor + 0x39c}));
}

}  // namespace
}  // namespace orvex::gen::test
