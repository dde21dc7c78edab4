// Display refresh and frame interval: what each hands on to the graphics library, and the
// frame interval word.
#include <gtest/gtest.h>

#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/display_refresh.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kLibraryDisplayUpdate = 0x8c026f60;
constexpr u32 kLibraryFrameInterval = 0x8c02a060;

using DisplayRefresh = GuestTest;

TEST_F(DisplayRefresh, RefreshAlwaysPassesDisplayOn) {
    for (u32 r4 : {0u, 1u, 0xdeadbeefu}) {
        SCOPED_TRACE(r4);
        stubs.calls.clear();
        stubs.stub(kLibraryDisplayUpdate, returns(0x77));
        fill_registers();
        ctx.r[4] = r4;
        mem.clear_logs();
        EXPECT_EQ(run_cycles(fn_8c011590), 1u + 2);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 1u);
        EXPECT_EQ(stubs.calls[0].pr, kCallerPr);  // a tail transfer
        EXPECT_EQ(ctx.r[0], 0x77u);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(DisplayRefresh, FrameIntervalIsRecordedThenHandedOn) {
    for (u32 interval : {1u, 2u, 0xffffffffu}) {
        SCOPED_TRACE(interval);
        stubs.calls.clear();
        stubs.stub(kLibraryFrameInterval, returns(0));
        fill_registers();
        ctx.r[4] = interval;
        mem.clear_logs();
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c0115ae), 1u + 1 + 2);
        EXPECT_EQ(mem.stores,
                  (std::vector<StoreRecord>{{ta_header::kFrameInterval, 4, interval, 0x8c0115ae}}));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], interval);
        EXPECT_EQ(stubs.calls[0].pr, kCallerPr);
        expect_kept(before, {0});
    }
}

}  // namespace
}  // namespace orvex::gen::test
