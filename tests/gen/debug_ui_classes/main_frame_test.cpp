// The debug UI main frame: set-up, destruction and child teardown.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_02/debug_ui_main_frame.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kFrame = 0x8c300000, kList = 0x8c300400, kItems = 0x8c300500, kClass = 0x8c300800;
constexpr u32 kDestroy = 0x8c0aa000, kChild0 = 0x8c310000;

class DebugUiMainFrame : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_02")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        StubResult destroy;
        destroy.action = [this](sh4::Ctx& c, Memory&) {
            EXPECT_EQ(c.r[5], 1u);
            destroyed.push_back(c.r[4]);
        };
        stubs.stub(kDestroy, destroy);
        mem.put32(kClass, kDestroy);
        mem.put32(kClass + 4, 0);
        mem.put32(kFrame + ui::kChildren, kList);
        mem.put32(kList + ui::kItems, kItems);
        fill_registers();
    }
    u32 child(u32 k) const { return kChild0 + 0x100 * k; }
    // All nine children built; the list holds them after one other child.
    void build() {
        std::vector<u32> items = {0x8c320000};
        for (u32 k = 0; k < 9; ++k) {
            mem.put32(kFrame + tools::kMainFrameChildren[k], child(k));
            mem.put32(child(k) + ui::kClassTable, kClass);
            items.push_back(child(k));
        }
        mem.put32(kList + ui::kCount, u32(items.size()));
        mem.put_words(kItems, items);
    }
    std::vector<u32> destroyed;
};

TEST_F(DebugUiMainFrame, InitShowsTheFrameAndBuildsItsChildren) {
    stubs.stub(0x8c019db2);
    stubs.stub(tools::kMainFrameBuild);
    mem.put_words(0x8c116668, {1, 2, 3, 4});
    mem.put32(kFrame + tools::kLayoutMargin, 1);
    mem.put32(kFrame + tools::kMainFrameWord160, 9);
    ctx.r[4] = kFrame;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c02f17a));
    EXPECT_EQ(ctx.r[0], kFrame);
    EXPECT_EQ(stubs.calls_to(0x8c019db2)[0].r[1], 0u);
    EXPECT_EQ(mem.get32(kFrame), 0xffffu);
    EXPECT_EQ(mem.get32(kFrame + ui::kVisible), 1u);
    EXPECT_EQ(mem.get32(kFrame + tools::kLayoutMargin), 0u);
    EXPECT_EQ(mem.get32(kFrame + tools::kMainFrameWord160), 0u);
    EXPECT_EQ(mem.get32(kFrame + tools::kMainFrameSelf), kFrame);
    std::vector<u32> block;
    for (u32 i = 0; i < 16; i += 4) block.push_back(mem.get32(kFrame + tools::kMainFrameBlock + i));
    EXPECT_EQ(block, (std::vector<u32>{1, 2, 3, 4}));
    EXPECT_EQ(stubs.calls_to(tools::kMainFrameBuild)[0].r[0], kFrame);
}

TEST_F(DebugUiMainFrame, TeardownRemovesThenDestroysEachChildOnce) {
    build();
    mem.put32(kFrame + 504, 0);
    ctx.r[4] = kFrame;
    ASSERT_TRUE(run(fn_8c02f6e0));
    std::vector<u32> expected;
    for (u32 k = 0; k < 9; ++k) expected.push_back(child(k));
    EXPECT_EQ(destroyed, expected);
    for (u32 k = 0; k < 9; ++k) EXPECT_EQ(mem.get32(kFrame + tools::kMainFrameChildren[k]), 0u);
    EXPECT_EQ(mem.get32(kList + ui::kCount), 1u);
    EXPECT_EQ(mem.get32(kItems), 0x8c320000u);
    // A second teardown destroys nothing and writes no child word.
    destroyed.clear();
    mem.clear_logs();
    ctx.r[4] = kFrame;
    ASSERT_TRUE(run(fn_8c02f6e0));
    EXPECT_TRUE(destroyed.empty());
    for (const StoreRecord& s : mem.stores) EXPECT_TRUE(s.address < kFrame || s.address >= kFrame + 552);
    EXPECT_EQ(mem.get32(kList + ui::kCount), 1u);
}

TEST_F(DebugUiMainFrame, DestructionTearsDownBeforeTheWindowBody) {
    build();
    stubs.stub(0x8c019e26);
    ctx.r[4] = kFrame;
    ASSERT_TRUE(run(fn_8c02f1de));
    EXPECT_EQ(destroyed.size(), 9u);
    const auto body = stubs.calls_to(0x8c019e26);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].r[0], kFrame);
    EXPECT_EQ(body[0].pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
