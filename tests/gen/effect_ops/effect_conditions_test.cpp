// The wait-for-conditions operation: each bit's case as the image's offset table selects it,
// the pre-step of bit 12, the order in which bits finish, and offsets the guest never uses.
#include "gen/tavun_part_11/effect_conditions.h"

#include <functional>

#include "gen/records/camera.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kOffsets = 0x8c0c0220;
constexpr u16 kCaseOffsets[13] = {28, 60, 120, 144, 194, 218, 260, 286, 350, 410, 424, 536, 572};
constexpr u32 kAnimationDone = 0x8c083904;
constexpr u32 kPlace = 0x8c0b1370;
constexpr u32 kOpposite = 0x8c0a3614;
constexpr u32 kInputClear = 0x8c07bbe0;
constexpr u32 kInputSet = 0x8c07bba4;
constexpr u32 kActiveFighter = 0x8c0a3866;
constexpr u32 kFarContinuation = 0x8c0c571e;
constexpr u32 kPartner = 0x8c340000;
constexpr u32 kFighter = 0x8c341000;

class Conditions : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        for (u32 i = 0; i < 13; ++i) mem.put16(kOffsets + 2 * i, kCaseOffsets[i]);
        mem.put32(kEffect + actor::kWord518, kPartner);
        mem.put32(kOwner + actor::kDescriptor, 0x0004);    // O: side 1
        mem.put32(kPartner + actor::kDescriptor, 0x0028);  // P: side 2, team slot 2
        mem.put16(game_state::kRoundClock, 40);
        stubs.stub(kAnimationDone, returns(0));
        stubs.stub(kActiveFighter, returns(kFighter));
        stubs.stub(kOpposite, returns(0xffffff00));
        for (u32 t : {kPlace, kInputClear, kInputSet}) stubs.stub(t, returns(0));
    }
    bool wait(u16 mask) { return op(fn_8c0c018c, {u8(mask), u8(mask >> 8)}); }
};

TEST_F(Conditions, EachBitWorksAndFinishesAsItsCase) {
    struct Case {
        const char* what;
        u16 mask;
        std::function<void(FixtureMemory&, CalleeStubs&)> setup;
        u32 step;
        std::vector<u32> calls;
        std::function<void(const FixtureMemory&)> check;
    };
    const auto none = [](FixtureMemory&, CalleeStubs&) {};
    const auto flag_set = [](FixtureMemory&, CalleeStubs& s) { s.stub(kAnimationDone, returns(1)); };
    const auto no_check = [](const FixtureMemory&) {};
    const Case cases[] = {
        {"mask 0 waits", 0, none, 0x80, {}, no_check},
        {"bits 13-15 do nothing", 0xe000, none, 0x80, {}, no_check},
        {"bit 0, flag clear", 0x0001, none, 0x80, {kAnimationDone}, no_check},
        {"bit 0 reads the low halfword", 0x0001,
         [](FixtureMemory&, CalleeStubs& s) { s.stub(kAnimationDone, returns(0x10000)); }, 0x80,
         {kAnimationDone}, no_check},
        {"bit 0, flag set", 0x0001, flag_set, 3, {kAnimationDone}, no_check},
        {"bits 0 and 9, flag clear: placed beside O", 0x0201, none, 0x80,
         {kAnimationDone, kPlace}, no_check},
        {"bits 0 and 9, flag set: finished before placing", 0x0201, flag_set, 3,
         {kAnimationDone}, no_check},
        {"bit 1 clears the side's word +0x18", 0x0002, flag_set, 3, {kAnimationDone},
         [](const FixtureMemory& m) { EXPECT_EQ(m.get32(side_record(1) + kSideWord18), 0u); }},
        {"bit 1, flag clear keeps it", 0x0002, none, 0x80, {kAnimationDone},
         [](const FixtureMemory& m) { EXPECT_EQ(m.get32(side_record(1) + kSideWord18), 7u); }},
        {"bit 2: O's state bit 4", 0x0004,
         [](FixtureMemory& m, CalleeStubs&) { m.put32(kOwner + actor::kStateFlags270, 0x10); }, 3,
         {}, no_check},
        {"bit 3: A's bit 4 set blocks", 0x0008,
         [](FixtureMemory& m, CalleeStubs&) {
             m.put32(kEffect + actor::kStateFlags270, 0x10);
             m.put32(kOwner + actor::kStateFlags270, 0x20);
         },
         0x80, {}, no_check},
        {"bit 3: A's bit 4 clear, O's bit 5 set", 0x0008,
         [](FixtureMemory& m, CalleeStubs&) { m.put32(kOwner + actor::kStateFlags270, 0x20); }, 3,
         {}, no_check},
        {"bit 4: O's action flag 0x20", 0x0010,
         [](FixtureMemory& m, CalleeStubs&) { m.put32(kOwner + actor::kActionFlags498, 0x20); },
         3, {}, no_check},
        {"bit 5: the active fighter's flag bit 0", 0x0020,
         [](FixtureMemory& m, CalleeStubs&) { m.put32(kFighter + actor::kActionFlags494, 1); }, 3,
         {kActiveFighter}, no_check},
        {"bit 5: clear", 0x0020, none, 0x80, {kActiveFighter}, no_check},
        {"bit 6: O's byte +0x281 bit 7", 0x0040,
         [](FixtureMemory& m, CalleeStubs&) { m.put8(kOwner + actor::kFlags281, 0x80); }, 3, {},
         no_check},
        {"bit 7: the clock at 0", 0x0080,
         [](FixtureMemory& m, CalleeStubs&) { m.put16(game_state::kRoundClock, 0); }, 3, {},
         no_check},
        {"bit 7: O out of the fight", 0x0080,
         [](FixtureMemory& m, CalleeStubs&) { m.put8(kOwner + actor::kStatus4f0, 0x80); }, 3, {},
         no_check},
        {"bit 7: neither", 0x0080, none, 0x80, {}, no_check},
        {"bit 8: countdown 1 expires", 0x0100,
         [](FixtureMemory& m, CalleeStubs&) {
             m.put16(kEffect + kCountdown266, 1);
             m.put32(kEffect + actor::kStateFlags270, 0x4001);
         },
         3, {},
         [](const FixtureMemory& m) {
             EXPECT_EQ(m.get16(kEffect + kCountdown266), 0);
             EXPECT_EQ(m.get32(kEffect + actor::kStateFlags270), 1u);
         }},
        {"bit 8: countdown 0 goes on at -1", 0x0100,
         [](FixtureMemory& m, CalleeStubs&) {
             m.put16(kEffect + kCountdown266, 0);
             m.put32(kEffect + actor::kStateFlags270, 0x4000);
         },
         0x80, {},
         [](const FixtureMemory& m) {
             EXPECT_EQ(m.get16(kEffect + kCountdown266), 0xffff);
             EXPECT_EQ(m.get32(kEffect + actor::kStateFlags270), 0x4000u);
         }},
        {"bit 8: busy keeps the countdown", 0x0100,
         [](FixtureMemory& m, CalleeStubs&) {
             m.put16(kEffect + kCountdown266, 1);
             m.put32(kEffect + actor::kStateFlags270, 0x4000 | 0x1000);
         },
         0x80, {}, [](const FixtureMemory& m) { EXPECT_EQ(m.get16(kEffect + kCountdown266), 1); }},
        {"bit 10: partner in action 87 sets bit 2", 0x0400,
         [](FixtureMemory& m, CalleeStubs&) { m.put16(kPartner + actor::kActionId, 87); }, 0x80,
         {kPlace},
         [](const FixtureMemory& m) { EXPECT_EQ(m.get32(kEffect + actor::kStateFlags270), 4u); }},
        {"bit 10: other actions clear it; out of the fight without bit 7", 0x0400,
         [](FixtureMemory& m, CalleeStubs&) {
             m.put16(kPartner + actor::kActionId, 86);
             m.put32(kEffect + actor::kStateFlags270, 0xff);
             m.put8(kPartner + actor::kStatus4f0, 0x80);
         },
         0x80, {kPlace},
         [](const FixtureMemory& m) { EXPECT_EQ(m.get32(kEffect + actor::kStateFlags270), 0xfbu); }},
        {"bits 7 and 10: partner out of the fight finishes", 0x0480,
         [](FixtureMemory& m, CalleeStubs&) { m.put8(kPartner + actor::kStatus4f0, 0x80); }, 3,
         {kPlace}, no_check},
        {"bit 11: screen position", 0x0800,
         [](FixtureMemory& m, CalleeStubs&) {
             m.put16(kEffect + kOffsetX, 0xfff0);
             m.put16(kEffect + kOffsetY, 30);
             m.put16(camera::kCameraX, 500);
             m.put16(camera::kCameraY, 0xffec);
         },
         0x80, {},
         [](const FixtureMemory& m) {
             EXPECT_EQ(m.get16(kEffect + actor::kX), 484);
             EXPECT_EQ(m.get16(kEffect + actor::kY), 10);
         }},
        {"bit 12: P's slot fighting holds its inputs", 0x1000,
         [](FixtureMemory& m, CalleeStubs&) { m.put8(player::record(2) + player::kOrder, 2); },
         0x80, {kOpposite, kInputClear, kInputSet}, no_check},
        {"bit 12: another slot fighting", 0x1000,
         [](FixtureMemory& m, CalleeStubs&) { m.put8(player::record(2) + player::kOrder, 1); },
         0x80, {kOpposite, kInputClear}, no_check},
        {"bits 0 and 12, flag set: cleared, not set again", 0x1001,
         [](FixtureMemory& m, CalleeStubs& s) {
             m.put8(player::record(2) + player::kOrder, 2);
             s.stub(kAnimationDone, returns(1));
         },
         3, {kOpposite, kInputClear, kAnimationDone}, no_check},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a : {kEffect, kOwner, kPartner, kFighter}) {
            mem.put32(a + actor::kStateFlags270, 0);
            mem.put32(a + actor::kActionFlags498, 0);
            mem.put32(a + actor::kActionFlags494, 0);
            mem.put8(a + actor::kFlags281, 0);
            mem.put8(a + actor::kStatus4f0, 0);
            mem.put16(a + actor::kActionId, 0);
        }
        mem.put16(game_state::kRoundClock, 40);
        mem.put32(side_record(1) + kSideWord18, 7);
        mem.put8(player::record(2) + player::kOrder, 0xff);
        stubs.stub(kAnimationDone, returns(0));
        c.setup(mem, stubs);
        ASSERT_TRUE(wait(c.mask));
        EXPECT_EQ(ctx.r[0], c.step);
        EXPECT_EQ(call_targets(), c.calls);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kAnimationDone) {
                EXPECT_EQ(call.r[0], kEffect + kAnimRecord);
            }
            if (call.target == kPlace) {
                EXPECT_EQ(call.r[0], kEffect);
                EXPECT_EQ(call.r[1], c.mask & 0x200 ? kOwner : kPartner);
            }
            if (call.target == kOpposite || call.target == kActiveFighter) {
                EXPECT_EQ(call.r[0], 1u);  // O's side
            }
            if (call.target == kInputClear) {
                EXPECT_EQ(call.r[0], 0u);  // the low byte of the opposite side
                EXPECT_EQ(call.r[1], 6u);
            }
            if (call.target == kInputSet) {
                EXPECT_EQ(call.r[0], 2u);  // P's side
                EXPECT_EQ(call.r[1], 6u);
            }
        }
        c.check(mem);
        expect_preserved();
    }
}

// The selection follows the image's table: swapped offsets swap the cases.
TEST_F(Conditions, TheTableDecidesTheCase) {
    mem.put16(kOffsets + 0, kCaseOffsets[2]);  // bit 0 runs the owner state test
    mem.put32(kOwner + actor::kStateFlags270, 0x10);
    ASSERT_TRUE(wait(0x0001));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_TRUE(stubs.calls.empty());
}

// An offset outside the case list goes on through the runtime's indirect jump; 0x54f6 goes on
// into 0x8c0c571e with r0 = 0x54fa, whose result is the operation's.
TEST_F(Conditions, OffsetsOutsideTheCases) {
    constexpr u32 kElsewhere = 0x8c0c021e + 0x100;
    mem.put16(kOffsets + 2 * 3, 0x100);
    stubs.stub(kElsewhere, returns(0x99));
    ASSERT_TRUE(wait(0x0008));
    EXPECT_EQ(call_targets(), (std::vector<u32>{kElsewhere}));
    EXPECT_EQ(ctx.pc, 0x8c0c021au);
    EXPECT_EQ(ctx.r[15], kStackTop - 20);  // gone on inside the function, its frame open
    ctx.r[15] = kStackTop;

    u32 r0_at_jump = 0;
    StubResult tail = returns(0x1234);
    tail.action = [&](sh4::Ctx& c, Memory&) { r0_at_jump = c.r[0]; };
    stubs.stub(kFarContinuation, tail);
    mem.put16(kOffsets + 2 * 3, 0x54f6);
    ASSERT_TRUE(wait(0x0008));
    EXPECT_EQ(call_targets(), (std::vector<u32>{kFarContinuation}));
    EXPECT_EQ(r0_at_jump, 0x54fau);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    expect_preserved();
}

// Bits finish in order from bit 0: the first case that holds ends the scan.
TEST_F(Conditions, LowerBitsFinishFirst) {
    mem.put32(kOwner + actor::kStateFlags270, 0x10);
    mem.put16(game_state::kRoundClock, 0);
    ASSERT_TRUE(wait(0x0284));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_TRUE(stubs.calls.empty());  // bit 9's placement never ran
}

}  // namespace
}  // namespace orvex::gen::test
