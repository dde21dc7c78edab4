// The two list lookups and the stage globals written from the stage size.
#include <gtest/gtest.h>

#include "gen/records/stage_globals.h"
#include "gen/tavun_part_07/stage_data.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/stage/stage_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

class StageGlobals : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0871d4);  // the lookup runs as translated
    }
};

TEST_F(StageGlobals, LookupsFindListsByTheLowByte) {
    StageData data;
    data.width = 800;
    const StageBlocks b = install_stage(mem, data);
    struct Case {
        sh4::GuestFn fn;
        u32 r4;
        u32 r0;
    };
    const Case cases[] = {
        {fn_8c0871d4, 2, b.list[2]},
        {fn_8c0871d4, 0x1207, b.list[7]},  // only the low byte counts
        {fn_8c0871d4, 13, b.list[13]},
        {fn_8c087a96, 1, b.index_list[1]},
        {fn_8c087a96, 0xff00, b.index_list[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        fill_registers();
        ctx.r[4] = c.r4;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1});
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(StageGlobals, LookupsWithoutAStageAnswerZero) {
    for (sh4::GuestFn fn : {fn_8c0871d4, fn_8c087a96}) {
        for (u32 n : {0u, 1u, 7u, 13u}) {
            ctx.r[4] = n;
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(ctx.r[0], 0u);
        }
    }
}

TEST_F(StageGlobals, DirectoryEntryZeroIsTheBlockStart) {
    mem.put32(kDescription, 0x8c400000);
    mem.put16(0x8c400000 + 2 * 5, 0);
    ctx.r[4] = 5;
    ASSERT_TRUE(run(fn_8c0871d4));
    EXPECT_EQ(ctx.r[0], 0x8c400000u);
}

TEST_F(StageGlobals, SizeGivesCentreExtentsAndBoxes) {
    struct Case {
        const char* name;
        u16 width, height;
        u16 w, h, cx, cy, ex, ey;
    };
    const Case cases[] = {
        {"zero size takes the defaults", 0, 0, 1526, 704, 763, 352, 763, 464},
        {"odd width halves downward", 1001, 480, 1001, 480, 500, 240, 500, 240},
        {"low stage wraps the vertical extent", 900, 200, 900, 200, 450, 100, 450, 65496},
        {"only the width zero", 0, 600, 1526, 600, 763, 300, 763, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageData data;
        data.width = c.width;
        data.height = c.height;
        install_stage(mem, data);
        fill_registers();
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c08721c));
        EXPECT_EQ(ctx.r[0], 0u);
        expect_kept(before, {0, 1, 4});
        EXPECT_EQ(mem.get16(kWidth), c.w);
        EXPECT_EQ(mem.get16(kHeight), c.h);
        EXPECT_EQ(mem.get16(kCentreX), c.cx);
        EXPECT_EQ(mem.get16(kCentreY), c.cy);
        EXPECT_EQ(mem.get16(kExtentX), c.ex);
        EXPECT_EQ(mem.get16(kExtentY), c.ey);
        EXPECT_EQ(mem.get16(kTop), 0);
        EXPECT_EQ(mem.get16(kBottom), c.h);
        EXPECT_EQ(mem.get16(kLeft), 0);
        EXPECT_EQ(mem.get16(kRight), c.w);
        EXPECT_EQ(mem.get16(kInnerTop), 0);  // not shrunk at the top
        EXPECT_EQ(mem.get16(kInnerBottom), u16(c.h - 32));
        EXPECT_EQ(mem.get16(kInnerLeft), 32);
        EXPECT_EQ(mem.get16(kInnerRight), u16(c.w - 32));
        // The writes in their order, each with the routine's own pc (the pushed pr first).
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores) {
            if (s.address >= kGlobals && s.address < kGlobalsEnd) {
                order.push_back(s.address);
                EXPECT_EQ(s.pc, 0x8c08721cu);
            }
        }
        std::vector<u32> expected{kWidth, kHeight};
        if (c.width == 0) expected.push_back(kWidth);
        if (c.height == 0) expected.push_back(kHeight);
        for (u32 a : {kCentreX, kCentreY, kExtentX, kExtentY, kLeft, kRight, kTop, kBottom, kInnerTop,
                      kInnerBottom, kInnerLeft, kInnerRight})
            expected.push_back(a);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
    }
}

}  // namespace
}  // namespace orvex::gen::test
