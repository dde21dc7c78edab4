// The register-level animation bodies on their own: guest RAM through the RAM view when no
// memory table is given, the missing-table failures, the relative member's multiply run in
// place or left non-locally, and the entry counters around a non-local return.

#include <stdexcept>

#include "port/native/animation/extra_channel_regs.h"
#include "port/native/animation/overrides.h"
#include "port/native/animation/sec10_records_regs.h"
#include "port/native/catalogue.h"
#include "port/native/ram_view.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOperands = 0x8c300000;
constexpr u32 kBlock = 0x8c310000;
constexpr u32 kStack = 0x8c320000;
constexpr u32 kPr = 0x8c0a0000;

class AnimationBodyTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        tavun::view::enter(mem);
    }
    UniSec4Regs record(u32 selector) {
        UniSec4Regs regs{};
        for (int i = 0; i < 16; ++i) regs.r[i] = 0xa0a00000u + u32(i);
        regs.r[4] = kOperands;
        regs.r[5] = kBlock;
        regs.r[6] = selector;
        regs.r[15] = kStack;
        regs.pr = kPr;
        return regs;
    }
};

TEST_F(AnimationBodyTest, WithoutAMemoryTableTheBodiesUseGuestRamDirectly) {
    mem.put16(kOperands, 0x0102);
    mem.put16(kOperands + 2, 0xfff0);
    UniSec4Regs regs = record(2);
    EXPECT_EQ(uni_extra_scaled_pair16_regs(&regs, nullptr, nullptr), 4u);
    EXPECT_EQ(mem.get32(kBlock + 0x1c), 0x10200u);
    EXPECT_EQ(mem.get32(kBlock + 0x24), 0xffffff00u);
    EXPECT_EQ(mem.get8(kBlock + 0x31), 1u);
    EXPECT_EQ(regs.cycles, 1u + 3 + 2 * 4 + 2 + 6 + 2)
        << "entry, three spills, two operands (pointer load, read, pointer store, kept word), "
           "selector and block reads, six stores, return";
    EXPECT_EQ(regs.pc, kPr);
    EXPECT_EQ(regs.r[15], kStack);
    // The 20-byte frame: the advanced operand pointer, the block, the selector byte, the words.
    EXPECT_EQ(mem.get32(kStack - 4), kOperands + 4);
    EXPECT_EQ(mem.get32(kStack - 8), kBlock);
    EXPECT_EQ(mem.get8(kStack - 9), 2u);
    EXPECT_EQ(mem.get16(kStack - 12), 0x0102u);
    EXPECT_EQ(mem.get16(kStack - 16), 0xfff0u);
    EXPECT_EQ(regs.t, 1u);
    EXPECT_EQ(regs.r[1], 4u);
    EXPECT_EQ(regs.r[2], kBlock);
    EXPECT_EQ(regs.r[3], kStack - 9);
}

TEST_F(AnimationBodyTest, BodiesThatNeedAMemoryTableThrowWithoutOne) {
    UniSec4Regs regs = record(1);
    EXPECT_THROW(uni_extra_noop_regs(&regs, nullptr, nullptr), std::logic_error);
    EXPECT_THROW(uni_extra_noop_regs(nullptr, nullptr, nullptr), std::logic_error);
    using Body = u32 (*)(UniSec4Regs*, const UniSec4Calls*, const UniMemoryCalls*);
    for (Body body : {uni_sec10_record_nop_regs, uni_sec10_record_type0_w0_regs,
                      uni_sec10_record_type2_w0_regs, uni_sec10_record_type2_w2_regs,
                      uni_sec10_record_type2_w4_regs})
        EXPECT_THROW(body(&regs, nullptr, nullptr), std::logic_error);
    const UniMemoryCalls no_write{};
    EXPECT_THROW(uni_sec10_record_type2_w2_regs(&regs, nullptr, &no_write), std::logic_error);
}

// Without a call table the relative member runs the multiply on its own record: the velocity
// ends as multiply(op0 << 8, 2 × op1), r8, pr and r15 are restored.
TEST_F(AnimationBodyTest, RelativeMemberRunsTheMultiplyInPlace) {
    mem.put16(kOperands, 0x0180);  // velocity 0x018000
    mem.put16(kOperands + 2, 0xffff);  // read unsigned: damping 2 × 0xffff
    UniSec4Regs regs = record(1);
    EXPECT_EQ(uni_extra_scaled_pair_relative_regs(&regs, nullptr, nullptr), 4u);
    EXPECT_EQ(mem.get32(kBlock + 0x34), 0x1fffeu);
    EXPECT_EQ(mem.get32(kBlock + 0x18), 0x2fffdu) << "0x1fffe × 1 + (0x1fffe × 0x80 >>> 8)";
    EXPECT_EQ(mem.get8(kBlock + 0x30), 2u);
    EXPECT_EQ(regs.r[8], 0xa0a00008u);
    EXPECT_EQ(regs.pr, kPr);
    EXPECT_EQ(regs.pc, kPr);
    EXPECT_EQ(regs.r[15], kStack);
    // Entry, r8 and pr pushed, three spills, two operands (the second without a kept word),
    // selector and block reads, six stores, the multiply's arguments and call, its 33, the
    // product, the pops, return.
    EXPECT_EQ(regs.cycles, 1u + 2 + 3 + 4 + 3 + 2 + 6 + 2 + 2 + 33 + 1 + 2 + 2);
}

u32 leave_elsewhere(void*, u32, UniSec4Regs* regs) {
    regs->pc = 0x8c0b0000;
    regs->r[0] = 0x77;
    return regs->r[0];
}

TEST_F(AnimationBodyTest, RelativeMemberStopsWhenTheMultiplyLeavesNonLocally) {
    mem.put16(kOperands, 0x0180);
    mem.put16(kOperands + 2, 3);
    UniSec4Calls calls{};
    calls.invoke_regs = leave_elsewhere;
    UniSec4Regs regs = record(2);
    EXPECT_EQ(uni_extra_scaled_pair_relative_regs(&regs, &calls, nullptr), 0x77u);
    EXPECT_EQ(mem.get32(kBlock + 0x1c), 0x18000u) << "the product is never stored";
    EXPECT_EQ(regs.pc, 0x8c0b0000u);
    EXPECT_EQ(regs.r[15], kStack - 8 - 16) << "r8 and pr still pushed, the frame still open";
}

// The counters: a return counts only when the entry returns to its caller.
TEST_F(AnimationBodyTest, TheRelativeEntryCountsNoReturnWhenTheMultiplyLeavesNonLocally) {
    plain_only("the counters are compared exactly; a forced switch would re-enter the entry");
    auto& counters = tavun::overrides::report(tavun::overrides::report_relative_entries);
    fill_registers();
    ctx.r[4] = kOperands;
    ctx.r[5] = kBlock;
    ctx.r[6] = 1;
    mem.put16(kOperands, 0x0180);
    mem.put16(kOperands + 2, 3);
    stubs.stub(0x8c0840fa, returns(5));
    const u64 entries = counters.entries, returns_before = counters.returns;
    ASSERT_TRUE(run(tavun::call_extra_scaled_pair_relative_logged));
    EXPECT_EQ(mem.get32(kBlock + 0x18), 5u);
    EXPECT_EQ(counters.entries - entries, 1u);
    EXPECT_EQ(counters.returns - returns_before, 1u);

    StubResult leaves;
    leaves.action = [](sh4::Ctx& c, Memory& m) { sh4::nonlocal_return(c, m, 0x8c7ff00c); };
    stubs.stub(0x8c0840fa, leaves);
    EXPECT_THROW(run_checked([&] { tavun::call_extra_scaled_pair_relative_logged(ctx, mem); }),
                 sh4::NonLocalReturn);
    EXPECT_EQ(counters.entries - entries, 2u);
    EXPECT_EQ(counters.returns - returns_before, 1u);
}

}  // namespace
}  // namespace orvex::gen::test
