// The per-frame fighter control: the one-frame bits it ends (each its own read-modify-write, in
// order), the bits it copies, the fight_flags gate of input, the palette copy, the countdowns,
// and the six calls with their return addresses.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_06/frame_control.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c430000;
constexpr u32 kStunBlock = 0x8c0773f8, kTurnCheck = 0x8c0a4a78, kMaskStep = 0x8c09eb60;
constexpr u32 kCommandMarks = 0x8c217500;

class FrameControl : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kStunBlock);
        stubs.stub(kTurnCheck);
        stubs.stub(kMaskStep);
        stubs.allow(0x8c076eac);
        stubs.allow(0x8c076ede);
        stubs.allow(0x8c07cbd8);
    }
    void start() {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
    }
    // The values stored into the ActorRecord word at `offset`, in order.
    std::vector<u32> stores_to(u32 offset) const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kActor + offset) out.push_back(u32(s.value));
        return out;
    }
};

TEST_F(FrameControl, EndsTheOneFrameBitsInOrder) {
    struct Case {
        const char* name;
        u32 flags498, flags49c, flags494, fight_flags;
        std::vector<u32> stores498;
        u32 after49c;
    };
    const Case cases[] = {
        {"action changed with marks 6 and 7: bit 30 set, the marks clear", 0x000000e1, 0, 0, 0,
         {0x000000e1, 0x400000e1, 0x400000e1, 0x400000c1, 0x40000081, 0x40000001}, 0x100},
        {"changed last frame, not this one: bit 30 ends clear", 0xc0000001, 0, 0, 0,
         {0x80000001, 0x00000001, 0x00000001, 0x00000001, 0x00000001}, 0x100},
        {"identity switch mirrored into 49c", 0x08000000, 0x04000000, 0x00ffffff, 0,
         {0x08000000, 0x08000000, 0x08000000, 0x08000000, 0x08000000}, 0x08000100},
        {"the mirror ends with the request", 0, 0x08000000, 0, 0, {0, 0, 0, 0, 0}, 0x100},
        {"fight_flags 0x4 lets input through", 0, 0xffffffff, 0, 0x4, {0, 0, 0, 0, 0},
         0xf3fffeff},
        {"fight_flags 0x104 keeps input off", 0, 0, 0, 0x104, {0, 0, 0, 0, 0}, 0x100},
        {"fight_flags 0x10004 keeps input off", 0, 0, 0, 0x10004, {0, 0, 0, 0, 0}, 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kActionFlags498, c.flags498);
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(fighter_gauges::kFightFlags, c.fight_flags);
        start();
        ASSERT_TRUE(run(fn_8c076870));
        EXPECT_EQ(stores_to(actor::kActionFlags498), c.stores498);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags49c), c.after49c);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.flags494 & 0xff7bffff);
        for (const StoreRecord& s : mem.stores) {
            if (s.address < kActor || s.address >= kActor + actor::kRecordSize) continue;
            EXPECT_TRUE(s.pc == 0x8c076870 || s.pc == 0x8c076eac || s.pc == 0x8c076ede);
        }
    }
}

TEST_F(FrameControl, CallsInOrderAndLeavesR0AndR4) {
    for (u32 i = 0; i < 16; ++i) mem.put32(kCommandMarks + 4 * i, 0xdead0000 + i);
    mem.put32(kActor + actor::kActionFlags498, 0);
    start();
    // The masked-flag step leaves r4 as it was given; the next call takes no argument.
    StubResult masks;
    masks.action = [](sh4::Ctx& c, Memory&) { c.r[4] = 0x12345678; };
    stubs.stub(kMaskStep, masks);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c076870));
    struct Expected {
        u32 target, pr, r4;
    };
    const Expected expected[] = {
        {kStunBlock, 0x8c07693a, kActor},
        {kTurnCheck, 0x8c0769a8, kActor},
        {kMaskStep, 0x8c0769b4, kActor + kMaskedFlags484},
    };
    ASSERT_EQ(stubs.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(stubs.calls[i].target, expected[i].target);
        EXPECT_EQ(stubs.calls[i].pr, expected[i].pr);
        EXPECT_EQ(stubs.calls[i].r[0], expected[i].r4);
    }
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get32(kCommandMarks + 4 * i), 0u);
    EXPECT_EQ(ctx.r[0], 0x502u);
    EXPECT_EQ(ctx.r[4], kActor);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kActor}));
}

TEST_F(FrameControl, CopiesThePaletteValue) {
    mem.put16(kActor + kPalette292, 5);
    mem.put16(kActor + kPaletteSeen294, 2);
    start();
    ASSERT_TRUE(run(fn_8c076870));
    EXPECT_EQ(mem.get16(kActor + kPalette292), 5u);
    EXPECT_EQ(mem.get16(kActor + kPaletteSeen294), 5u);
}

TEST_F(FrameControl, CountdownsStopAtZero) {
    struct Case {
        const char* name;
        s16 count_4fe, count_500, count_502;
        u32 state270;
        s16 after_4fe, after_500, after_502;
    };
    const Case cases[] = {
        {"positive counts drop by one", 3, 3, 3, 0, 2, 2, 2},
        {"one reaches zero", 1, 1, 1, 0, 0, 0, 0},
        {"zero stays zero (502 passes through -1)", 0, 0, 0, 0, 0, 0, 0},
        {"negative counts become zero", -5, -5, -5, 0, 0, 0, 0},
        {"frozen: 502 stands still", 1, 1, 7, 0x200, 0, 0, 7},
        {"frozen: a negative 502 still becomes zero", 1, 1, -3, 0x80000, 0, 0, 0},
        {"other state bits do not freeze", 1, 1, 7, 0x24000, 0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kActor + kCountdown4fe, u16(c.count_4fe));
        mem.put16(kActor + kCountdown500, u16(c.count_500));
        mem.put16(kActor + kCountdown502, u16(c.count_502));
        mem.put32(kActor + actor::kStateFlags270, c.state270);
        start();
        ASSERT_TRUE(run(fn_8c076870));
        EXPECT_EQ(s16(mem.get16(kActor + kCountdown4fe)), c.after_4fe);
        EXPECT_EQ(s16(mem.get16(kActor + kCountdown500)), c.after_500);
        EXPECT_EQ(s16(mem.get16(kActor + kCountdown502)), c.after_502);
    }
}

TEST_F(FrameControl, CountdownHelpersKeepR4AndLeaveTheOffset) {
    struct Case {
        sh4::GuestFn fn;
        u32 offset;
    };
    for (const Case& c : {Case{fn_8c076eac, kCountdown4fe}, Case{fn_8c076ede, kCountdown500}}) {
        mem.put16(kActor + c.offset, 2);
        start();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get16(kActor + c.offset), 1u);
        EXPECT_EQ(ctx.r[0], c.offset);
        expect_kept(before, {0, 1});
        EXPECT_EQ(words_below_stack(1), std::vector<u32>{kActor});
    }
}

}  // namespace
}  // namespace orvex::gen::test
