// The delayed action-31 candidate: the command table first, the block test, the delay that
// counts down only past the gates, the refusing direction by side and facing, and the
// classification; and its block test.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/delayed_candidate.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kCommandMatch = 0x8c080e08;
constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kClassification = 0x8c0b6440;
constexpr u32 kChannel = 3;

class DelayedCandidate : public GuestTest {
protected:
    struct Input {
        u32 command = 0xffff;
        u32 pressed = 0;
        u32 mirror = 1;
        u32 classification = 1;
    };
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put32(kActor + actor::kDescriptor, 0x108);
        mem.put32(kActor + kStateFlags48c, 0x100000);
        mem.put16(kActor + kDelay4fc, 0xffff);
        fill_registers();
        ctx.r[4] = kActor;
    }
    void inputs(const Input& in) {
        stubs.stub(kCommandMatch, returns(in.command));
        stubs.stub(kInputChannel, returns(kChannel));
        StubResult word;
        word.action = [in](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5] == 1 ? in.pressed : in.mirror; };
        stubs.stub(kInputWord, word);
        stubs.stub(kClassification, returns(in.classification));
        stubs.allow(0x8c077f4e);
        stubs.calls.clear();
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(DelayedCandidate, ProposesOnlyPastEveryGate) {
    struct Case {
        const char* name;
        Input in;
        u32 flags49c, flags48c, flags490, flags494;
        u16 delay, facing;
        u32 r0;
        u16 delay_after;
    };
    const Case cases[] = {
        {"a command wins at once", {0x0041}, 0, 0, 0, 0, 5, 0, 0x41, 5},
        {"a negative command", {0x8001}, 0, 0, 0, 0, 5, 0, 0xffff8001, 5},
        {"action 31", {}, 0, 0x100000, 0, 0, 0xffff, 0, 31, 0xffff},
        {"delay 0 stores -1 and goes on", {}, 0, 0x100000, 0, 0, 0, 0, 31, 0xffff},
        {"delay 1 stores 0 and refuses", {}, 0, 0x100000, 0, 0, 1, 0, 0xffffffff, 0},
        {"delay 0x8000 unchanged", {}, 0, 0x100000, 0, 0, 0x8000, 0, 31, 0x8000},
        {"state flag clear: no count-down", {}, 0, 0, 0, 0, 3, 0, 0xffffffff, 3},
        {"blocked by +0x490", {}, 0, 0x100000, 2, 0, 3, 0, 0xffffffff, 3},
        {"blocked by +0x494", {}, 0, 0x100000, 0, 0x400, 3, 0, 0xffffffff, 3},
        {"classification refuses", {.classification = 0x10000}, 0, 0x100000, 0, 0, 0xffff, 0, 0xffffffff, 0xffff},
        {"mirror set, facing 0: 0x8 refuses", {.pressed = 0x8}, 0, 0x100000, 0, 0, 0xffff, 0, 0xffffffff, 0xffff},
        {"mirror set, facing 0: 0x4 passes", {.pressed = 0x4}, 0, 0x100000, 0, 0, 0xffff, 0, 31, 0xffff},
        {"mirror set, facing 2: 0x4 refuses", {.pressed = 0x4}, 0, 0x100000, 0, 0, 0xffff, 2, 0xffffffff, 0xffff},
        {"mirror clear, facing 0: 0x4 refuses", {.pressed = 0x4, .mirror = 0}, 0, 0x100000, 0, 0, 0xffff, 0, 0xffffffff, 0xffff},
        {"mirror clear, facing 2: 0x8 refuses", {.pressed = 0x8, .mirror = 0}, 0, 0x100000, 0, 0, 0xffff, 2, 0xffffffff, 0xffff},
        {"mirror clear, facing 2: 0x4 passes", {.pressed = 0x4, .mirror = 0}, 0, 0x100000, 0, 0, 0xffff, 2, 31, 0xffff},
        {"both directions always refuse", {.pressed = 0xc}, 0, 0x100000, 0, 0, 0xffff, 0, 0xffffffff, 0xffff},
        {"input blocked: no command, no pressed word", {0x41, 0xc}, 0x100, 0x100000, 0, 0, 0xffff, 0, 31, 0xffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inputs(c.in);
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put32(kActor + kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put16(kActor + kDelay4fc, c.delay);
        mem.put16(kActor + kFacing, c.facing);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c077de4));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(kActor + kDelay4fc), c.delay_after);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        if (c.flags49c) {
            EXPECT_EQ(targets(), (std::vector<u32>{kInputChannel, kInputWord, kClassification}));
        }
    }
}

TEST_F(DelayedCandidate, CallsWithTheirArgumentsAndReturnAddresses) {
    inputs({.pressed = 0x4});
    ASSERT_TRUE(run(fn_8c077de4));
    ASSERT_EQ(targets(), (std::vector<u32>{kCommandMatch, kInputChannel, kInputWord, kInputChannel,
                                           kInputWord, kClassification}));
    const auto& calls = stubs.calls;
    EXPECT_EQ(calls[0].r[0], kActor);
    EXPECT_EQ(calls[1].r[0], 0x108u);
    EXPECT_EQ(calls[2].r[0], kChannel);
    EXPECT_EQ(calls[2].r[1], 1u);
    EXPECT_EQ(calls[4].r[1], 4u);
    EXPECT_EQ((std::vector<u32>{calls[5].r[0], calls[5].r[1], calls[5].r[2]}),
              (std::vector<u32>{kActor, 31, 0}));
    std::vector<u32> returns;
    for (const StubCall& c : calls) returns.push_back(c.pr);
    EXPECT_EQ(returns, (std::vector<u32>{0x8c077df8, 0x8c077e10, 0x8c077e1c, 0x8c077e70, 0x8c077e7c,
                                         0x8c077eb0}));
}

TEST_F(DelayedCandidate, BlockTest) {
    struct Case {
        u32 flags490, flags494, r0;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 0xffffffff}, {2, 0, 0xffffffff}, {4, 0, 0},
        {0, 0x400, 0xffffffff}, {0, 0x08000000, 0xffffffff}, {0, 0x200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags490 | c.flags494);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        ASSERT_TRUE(run(fn_8c077f4e));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
