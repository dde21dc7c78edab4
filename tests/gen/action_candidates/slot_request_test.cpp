// Slot record requests: the gate of the fixed request, the suppression bit, the filler's
// arguments (registers and the two stack words in order) and the request bit.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/slot_request.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kFiller = 0x8c0b6db0;

class SlotRequest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kActor + actor::kDescriptor, 0x124);
        stubs.stub(kFiller, returns(0));
        stubs.allow(0x8c0797c4);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
};

TEST_F(SlotRequest, FixedRequestWithExtendedCommand) {
    struct Case {
        const char* name;
        u32 flags, flags_after;
        bool filled;
    };
    const Case cases[] = {
        {"bit 1 clear: nothing", 0x1, 0x1, false},
        {"requested", 0x2, 0x202, true},
        {"a second request fills again", 0x202, 0x202, true},
        {"requests off", 0x20000002, 0x20000002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put32(kActor + actor::kActionFlags498, c.flags);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c077f92));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.flags_after);
        ASSERT_EQ(stubs.calls.size(), c.filled ? 1u : 0u);
        if (c.filled) {
            const StubCall& call = stubs.calls[0];
            EXPECT_EQ((std::vector<u32>{call.r[0], call.r[1], call.r[2], call.r[3], call.stack[0], call.stack[1]}),
                      (std::vector<u32>{0x124, 2, 2, 15, 5, 0}));
            EXPECT_EQ(call.pr, 0x8c0797ecu);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(SlotRequest, FreeRequestPassesItsStackArguments) {
    ctx.r[5] = 0;
    ctx.r[6] = 2;
    ctx.r[7] = 15;
    ctx.r[15] -= 8;
    mem.put32(ctx.r[15], 0x11115);
    mem.put32(ctx.r[15] + 4, 0x2227);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0797c4));
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& call = stubs.calls[0];
    EXPECT_EQ((std::vector<u32>{call.r[0], call.r[1], call.r[2], call.r[3], call.stack[0], call.stack[1]}),
              (std::vector<u32>{0x124, 0, 2, 15, 0x11115, 0x2227}));
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x200u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test
