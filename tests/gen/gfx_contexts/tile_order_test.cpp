// The tile order callbacks: column and row of a running tile number in both orders, and the
// outside flag against the pass state's tile window.
#include <gtest/gtest.h>

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_04/tile_order.h"
#include "gen/tavun_part_15/libc_div.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ps = gfx_pass_state;

constexpr u32 kRecord = 0x8c320000;
constexpr u32 kUntouched = 0xcccccccc;

class TileOrder : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc2cc);
        stubs.allow(0x8c0fc43c);
        window(0, 0, 40, 15);
    }
    void window(u32 low_column, u32 low_row, u32 high_column, u32 high_row) {
        mem.record(ps::kBase).word(ps::kWindowLowColumn, low_column).word(ps::kWindowLowRow, low_row)
            .word(ps::kWindowHighColumn, high_column).word(ps::kWindowHighRow, high_row);
    }
};

TEST_F(TileOrder, PositionsAndOutsideFlag) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 index, columns, rows;
        u32 column, row, outside;
    };
    const Case cases[] = {
        {"rows: first", fn_8c054520, 0, 20, 15, 0, 0, kUntouched},
        {"rows: second row", fn_8c054520, 21, 20, 15, 1, 1, kUntouched},
        {"rows: row 15 inside", fn_8c054520, 300, 20, 16, 0, 15, kUntouched},
        {"rows: row 16 outside", fn_8c054520, 320, 20, 17, 0, 16, 1},
        {"rows: column 40 inside", fn_8c054520, 40, 42, 15, 40, 0, kUntouched},
        {"rows: column 41 outside", fn_8c054520, 41, 42, 15, 41, 0, 1},
        {"rotated: first", fn_8c0545a0, 0, 20, 15, 19, 0, kUntouched},
        {"rotated: next column", fn_8c0545a0, 15, 20, 15, 18, 0, kUntouched},
        {"rotated: its second row", fn_8c0545a0, 16, 20, 15, 18, 1, kUntouched},
        {"rotated: past the grid", fn_8c0545a0, 300, 20, 15, 0xffffffff, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kRecord).word(0, c.index).word(12, c.columns).word(16, c.rows).word(20, kUntouched);
        fill_registers();
        ctx.r[4] = kRecord;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kRecord + 4), c.column);
        EXPECT_EQ(mem.get32(kRecord + 8), c.row);
        EXPECT_EQ(mem.get32(kRecord + 20), c.outside);
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(TileOrder, WindowBoundsAreInclusiveOnBothSides) {
    window(2, 3, 5, 6);
    struct Case {
        u32 index;  // row order, 10 columns
        bool outside;
    };
    const Case cases[] = {
        {32, false}, {65, false}, {31, true}, {36, true}, {22, true}, {72, true}, {45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        mem.record(kRecord).word(0, c.index).word(12, 10).word(16, 10).word(20, 0);
        fill_registers();
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(fn_8c054520));
        EXPECT_EQ(mem.get32(kRecord + 20), c.outside ? 1u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
