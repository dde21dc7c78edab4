// Stream output creation and destruction over the real buffer-slot table and stubbed sound
// library calls: what a created output holds, the stream opened over the slots' blocks, the
// failures and what they give back, and destruction.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_output_create.h"
#include "gen/tavun_part_04/stream_output_table.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace stream_output;

constexpr u32 kSlots = 0x8c15b62c;
constexpr u32 kMessage = 0x8c04ea0e, kRegister = 0x8c03275c, kAllocate = 0x8c01b868, kFree = 0x8c01b92c,
              kOpen = 0x8c056354, kReset = 0x8c05661c, kInitial = 0x8c056628, kRelease = 0x8c05633c;

class OutputCreate : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0566deu, 0x8c05670cu, 0x8c056706u, 0x8c04ced0u, 0x8c0fc8a0u, 0x8c0566b8u, 0x8c04ceb0u})
            stubs.allow(a);
        for (u32 a : {kMessage, kRegister, kFree, kReset, kInitial, kRelease}) stubs.stub(a, returns(0));
        stubs.stub(kAllocate, {.action = [this](sh4::Ctx& c, Memory& m) {
                                   ++allocations;
                                   if (allocations == fail_allocation) {
                                       c.r[0] = 0x07000101;
                                       return;
                                   }
                                   m.write32(c.r[4], 0x8c2d0000 + 0x40 * allocations);
                                   c.r[0] = 0;
                               }});
        stubs.stub(kOpen, {.action = [this](sh4::Ctx& c, Memory& m) {
                               m.write32(c.r[4], 0x8c2e0000);
                               c.r[0] = open_result;
                           }});
        ASSERT_TRUE(run(fn_8c04ceb0));
    }
    u32 create(u32 n) {
        stubs.calls.clear();
        ctx.r[4] = n;
        EXPECT_TRUE(run(fn_8c04cef6));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<u32> messages() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kMessage)) out.push_back(c.stack[0]);
        return out;
    }
    u32 slots_taken() const {
        u32 n = 0;
        for (u32 k = 0; k < 8; ++k) n += mem.get32(kSlots + 8 * k);
        return n;
    }
    u32 allocations = 0, fail_allocation = 0, open_result = 0;
};

TEST_F(OutputCreate, ATwoChannelOutput) {
    const u32 out = create(2);
    ASSERT_EQ(out, 0x8c15911cu);
    EXPECT_EQ(mem.get32(out + kOps), kOpsTable);
    EXPECT_EQ(mem.get32(out + kInUse), 1u);
    EXPECT_EQ(mem.get32(out + kMaxChannels), 2u);
    EXPECT_EQ(mem.get32(out + kBufferAddr), 0x1fbfc0u);
    EXPECT_EQ(mem.get32(out + kBufferAddr + 4), 0x1f7f80u);
    EXPECT_EQ(mem.get32(out + kBufferBytes), 0x4000u);
    EXPECT_EQ(mem.get32(out + kStream), 0x8c2e0000u);
    EXPECT_EQ(s32(mem.get32(out + kParam0B)), -45);
    const auto reg = stubs.calls_to(kRegister);
    ASSERT_EQ(reg.size(), 2u);
    EXPECT_EQ((std::vector<u32>{reg[0].r[0], reg[0].r[1], reg[0].r[2], reg[0].r[3]}),
              (std::vector<u32>{0x52535053, 15, 0x1fbfc0, 0x4000}));
    const StubCall open = stubs.calls_to(kOpen).at(0);
    EXPECT_EQ((std::vector<u32>{open.stack[0], open.stack[1], open.stack[2]}), (std::vector<u32>{2, 15, 14}));
    EXPECT_EQ(stubs.calls_to(kReset).size(), 2u);
    const StubCall init = stubs.calls_to(kInitial).at(1);
    EXPECT_EQ((std::vector<u32>{init.r[1], init.r[2], init.r[3], init.stack[0], init.stack[1], init.stack[2]}),
              (std::vector<u32>{1, 127, 0, 0, 0, 127}));
    EXPECT_EQ(slots_taken(), 2u);
    // Destruction gives everything back and clears the record.
    stubs.calls.clear();
    ctx.r[4] = out;
    ASSERT_TRUE(run(fn_8c04d2a2));
    EXPECT_EQ(stubs.calls_to(kFree).size(), 4u);
    EXPECT_EQ(stubs.calls_to(kRelease).size(), 1u);
    EXPECT_EQ(slots_taken(), 0u);
    for (u32 i = 0; i < kRecordSize; i += 4) ASSERT_EQ(mem.get32(out + i), 0u);
    mem.clear_logs();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c04d2a2));
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(OutputCreate, Refusals) {
    for (u32 n : {0u, 3u, 0xffffffffu}) {
        EXPECT_EQ(create(n), 0u);
        EXPECT_EQ(messages(), std::vector<u32>{0x8c10c920});
    }
    for (u32 k = 0; k < 4; ++k) EXPECT_NE(create(2), 0u);
    EXPECT_EQ(create(1), 0u) << "a record but no slot";
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10c984});
    EXPECT_EQ(slots_taken(), 8u);
    EXPECT_EQ(mem.get32(0x8c15911c + 4 * 104 + kInUse), 0u);
}

TEST_F(OutputCreate, FailedHandlesAndStreamGiveBackWhatWasTaken) {
    fail_allocation = 4;  // channel 1 of the second set
    EXPECT_EQ(create(2), 0u);
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10c9ec});
    EXPECT_EQ(stubs.calls_to(kFree).size(), 3u);
    EXPECT_EQ(slots_taken(), 0u);
    EXPECT_EQ(mem.get32(0x8c15911c + kInUse), 0u);
    fail_allocation = 0;
    open_result = 0x05000001;
    EXPECT_EQ(create(1), 0u);
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10ca54});
    EXPECT_EQ(stubs.calls_to(kFree).size(), 2u);
    EXPECT_EQ(slots_taken(), 0u);
    // A failed registration does not stop creation.
    open_result = 0;
    stubs.stub(kRegister, returns(0x09000004));
    const u32 out = create(1);
    EXPECT_NE(out, 0u);
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10c9b0});
    EXPECT_EQ(mem.get32(out + kBufferAddr), 0x1fbfc0u);
}

}  // namespace
}  // namespace orvex::gen::test
