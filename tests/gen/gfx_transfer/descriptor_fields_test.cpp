// Descriptor fields set by their owners: the TA list fill in its store order, the owner's word
// with its store pc, and the overflow hooks.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/ta_descriptor_fields.h"
#include "tests/gen/gfx_transfer/transfer_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_descriptor_pool;
using DescriptorFields = TransferFixture;

TEST_F(DescriptorFields, TaListFill) {
    const u32 d = slot(0, 3);
    mem.record(d).word(0, 77).word(kCallback, 0x8c012340).word(kRing, 0).word(kState, 1).word(kTag, 5)
        .half(kSeenEvents, 0xffff);
    fill_registers();
    ctx.r[4] = d;
    ctx.r[5] = 0x8c15b1bc;
    ctx.r[6] = 0x8c200000;
    ctx.r[7] = 0x1240;
    ctx.r[15] -= 8;
    mem.put_words(ctx.r[15], {1, 0x0001});
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(gfx_ta_list_desc_init));
    expect_kept(before, {0});
    EXPECT_EQ(ctx.r[0], 0u);
    constexpr u32 pc = 0x8c044100;
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{d + kParam0, 4, 0x8c15b1bc, pc},
                                                    {d + kSystemAddress, 4, 0x8c200000, pc},
                                                    {d + kDeviceAddress, 4, 0x10000000, pc},
                                                    {d + kByteCount, 4, 0x1240, pc},
                                                    {d + kMode, 4, 1, pc},
                                                    {d + kEngine, 4, 9, pc},
                                                    {d + kExpectedEvents, 2, 0x8001, pc},
                                                    {d + kSeenEvents, 2, 0, pc}}));
}

TEST_F(DescriptorFields, OwnersWord) {
    const u32 d = slot(2, 0);
    EXPECT_EQ(mem.get32(d + kTag), 0u);
    fill_registers();
    ctx.r[4] = d;
    ASSERT_TRUE(run(fn_8c043ea4));
    EXPECT_EQ(ctx.r[0], 0u) << "never set: cleared by the allocation";

    fill_registers();
    ctx.r[4] = d;
    ctx.r[5] = 0x8c14a250;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(gfx_ta_desc_set_list));
    expect_kept(before, {});
    EXPECT_EQ(mem.stores.back(), (StoreRecord{d + kTag, 4, 0x8c14a250, 0x8c043ea2}));
    ctx.r[4] = d;
    ASSERT_TRUE(run(fn_8c043ea4));
    EXPECT_EQ(ctx.r[0], 0x8c14a250u);
}

TEST_F(DescriptorFields, OverflowHooks) {
    struct Case {
        u32 which, result, hook_a, hook_b;
    };
    mem.put32(kPool + kOverflowHook0, 0xa);
    mem.put32(kPool + kOverflowHook1, 0xb);
    for (const Case& c : {Case{2, 0xeeee, 0xa, 0xb}, Case{0xffffffff, 0xeeee, 0xa, 0xb},
                          Case{0, 0, 0x8c029000, 0xb}, Case{1, 0, 0x8c029000, 0x8c029000}}) {
        SCOPED_TRACE(c.which);
        fill_registers();
        ctx.r[4] = c.which;
        ctx.r[5] = 0x8c029000;
        ASSERT_TRUE(run(fn_8c043e40));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kPool + kOverflowHook0), c.hook_a);
        EXPECT_EQ(mem.get32(kPool + kOverflowHook1), c.hook_b);
    }
}

}  // namespace
}  // namespace orvex::gen::test
