// The common action-state step (pending flip once, the three words by hit kind and previous
// action, the bits it clears) and the short step (the same action bits, state flags narrowed).
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_06/state_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c400000;
constexpr u32 kFlip = 0x8c0a4b3c;

class StateSteps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        StubResult flip;  // the facing flip as its owner does it
        flip.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(c.r[4] + 0x8c, m.read8(c.r[4] + 0x8c) ^ 2);
            m.write32(c.r[4] + actor::kStateFlags48c, m.read32(c.r[4] + actor::kStateFlags48c) & ~1u);
            c.r[4] = 0x1234;
        };
        stubs.stub(kFlip, flip);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
    std::vector<u32> words() const {
        return {mem.get16(kActor + 0x39a), mem.get16(kActor + 0x39c), mem.get16(kActor + 0x502)};
    }
};

TEST_F(StateSteps, CommonStepWords) {
    struct Case {
        const char* name;
        u32 flags494, kind;
        u16 previous;
        std::vector<u32> want;
    };
    const std::vector<u32> kept = {0x11, 0x22, 0x33};
    const Case cases[] = {
        {"kind 5, action 44 with bit 10: step 3 wins", 0x401, 5, 44, {0, 6, 3}},
        {"kind 5, action 44 without bit 10", 0x1, 5, 44, {2, 9, 3}},
        {"kind 8 without bit 0, action 43", 0x400, 8, 43, kept},
        {"kind 0", 0x1, 0, 0, {2, 6, 3}},
        {"kind 1: nothing", 0x1, 1, 0, kept},
        {"kind 15: nothing", 0x1, 15, 0, kept},
        {"action 77 whatever the bits", 0x0, 3, 77, {2, 9, 0}},
        {"action 54 with bit 10", 0x400, 0, 54, {0, 6, 3}},
        {"action 39: nothing", 0x400, 0, 39, kept},
        {"action 47: nothing", 0x400, 0, 47, kept},
        {"action 51: nothing", 0x400, 0, 51, kept},
        {"action 55: nothing", 0x400, 0, 55, kept},
        {"action -1: nothing", 0x400, 0, 0xffff, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put16(kActor + 0x39a, 0x11);
        mem.put16(kActor + 0x39c, 0x22);
        mem.put16(kActor + 0x502, 0x33);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + 0x538, c.kind << 16 | 0xfff0ffff);
        mem.put16(kActor + actor::kPreviousActionId, c.previous);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06ef54));
        EXPECT_EQ(words(), c.want);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(ctx.r[0], 0x4feu);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(StateSteps, CommonStepBitsAndFlip) {
    struct Case {
        u32 flags494, flags494_after;
    };
    const Case cases[] = {{0xffffffff, 0xfdfff010}, {0xff7fffff, 0xfc7ff010}};
    for (const Case& c : cases) {
        SetUp();
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + actor::kStateFlags490, 0xffffffff);
        mem.put32(kActor + actor::kStateFlags48c, 0x3);
        mem.put16(kActor + 0x4fe, 0x7777);
        mem.put8(kActor + 0x8c, 0x1);
        ASSERT_TRUE(run(fn_8c06ef54));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.flags494_after);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags490), 0xfffffc00u);
        EXPECT_EQ(mem.get16(kActor + 0x4fe), 0u);
        EXPECT_EQ(mem.get8(kActor + 0x8c), 0x3u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        // A second run: the flip has been carried out.
        ASSERT_TRUE(run(fn_8c06ef54));
        EXPECT_EQ(mem.get8(kActor + 0x8c), 0x3u);
        EXPECT_EQ(stubs.calls.size(), 1u);
        // Then the short step.
        mem.put32(kActor + actor::kStateFlags48c, 0xfffffffe);
        ASSERT_TRUE(run(fn_8c06f114));
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), 0x80800000u);
    }
}

TEST_F(StateSteps, ShortStep) {
    struct Case {
        u32 flags494, flags48c, flags494_after, flags48c_after;
    };
    const Case cases[] = {
        {0xffffffff, 0xffffffff, 0xfdfff010, 0x80800001},
        {0xff7fffff, 0x00000001, 0xfc7ff010, 0x00000001},
        {0x01000000, 0x7f7ffffe, 0x00000000, 0x00000000},
    };
    for (const Case& c : cases) {
        SetUp();
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kStateFlags490, 0xffffffff);
        mem.put8(kActor + 0x8c, 0x1);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06f114));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.flags494_after);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), c.flags48c_after);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags490), 0xffffffffu);
        EXPECT_EQ(mem.get8(kActor + 0x8c), 0x1u);
        EXPECT_EQ(mem.get32(before.r[15] - 4), kActor);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_TRUE(stubs.calls.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
