// The debug menu's object helpers: forwarders, empty methods and initialisation.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/debug_menu_helpers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

class DebugMenuHelpers : public GuestTest {};

TEST_F(DebugMenuHelpers, ForwardersReturnWhatTheInterfaceReturns) {
    for (u32 result : {0x8c500040u, 0u}) {
        stubs.stub(0x8c01b82c, returns(result));
        fill_registers();
        ctx.r[4] = 216;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c05c7f4));
        EXPECT_EQ(ctx.r[0], result);
        EXPECT_EQ(stubs.calls_to(0x8c01b82c).back().r[0], 216u);
        expect_kept(before, {0});
    }
    stubs.stub(0x8c01647e, returns(0x99));
    ctx.r[4] = 0x8c500040;
    ASSERT_TRUE(run(fn_8c05c818));
    EXPECT_EQ(ctx.r[0], 0x99u);
    EXPECT_EQ(stubs.calls_to(0x8c01647e)[0].r[0], 0x8c500040u);
}

TEST_F(DebugMenuHelpers, EmptyMethodsReturnZeroAndTouchOnlyTheirFrame) {
    const sh4::GuestFn methods[] = {fn_8c05c82e, fn_8c05c848, fn_8c05c85c, fn_8c05c870,
                                    fn_8c05c884, fn_8c05c898, fn_8c05c8ac, fn_8c05c8c0,
                                    fn_8c05c8d4, fn_8c05c8e8, fn_8c05c8fc, fn_8c05c910,
                                    fn_8c05c924, fn_8c05c938, fn_8c05c94c, fn_8c05c960};
    for (sh4::GuestFn method : methods) {
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(method));
        EXPECT_EQ(ctx.r[0], 0u);
        expect_kept(before, {0});
        for (const StoreRecord& s : mem.stores) {
            EXPECT_GE(s.address, kStackTop - 12);
            EXPECT_LT(s.address, kStackTop);
        }
    }
}

TEST_F(DebugMenuHelpers, DefaultInitialisationKeepsTheClassWord) {
    constexpr u32 kObject = 0x8c500040;
    StubResult base;  // the interface's base chain: header word and defaults, r0 = r4
    base.action = [](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[4], 1);
        c.r[0] = c.r[4];
    };
    stubs.stub(0x8c019d88, base);
    stubs.allow(0x8c05c974);
    ctx.r[4] = kObject;
    ASSERT_TRUE(run(fn_8c05c994));
    EXPECT_EQ(mem.get32(kObject + 20), 0x8c116180u);
    EXPECT_EQ(mem.get32(kObject), 1u);
    EXPECT_EQ(ctx.r[0], kObject);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
