// Finding the object under a point, and the rectangle helpers.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_hit_test.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kPoint = 0x8c2f0000;
constexpr u32 kRoot = 0x8c2f0100;
constexpr u32 kWindow = 0xffff, kPlain = 0x100;

class DebugUiHitTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        StubResult lock;
        lock.action = [](sh4::Ctx& c, Memory& m) { c.r[0] = m.read32(c.r[4] + tools::kWindowLockMode); };
        stubs.stub(tools::kWindowLockModeRead, lock);
        mem.put32(ui::kRootWord, kRoot);
        fill_registers();
    }
    // Object n at its own 1 KiB with its child list beside it.
    u32 object(u32 n, u32 kind, s32 x, s32 y, s32 w, s32 h, std::vector<u32> children = {}, u32 visible = 1,
               u32 lock = 0) {
        const u32 a = 0x8c300000 + n * 0x400, list = a + 0x200, items = a + 0x300;
        mem.put32(a + ui::kKind, kind);
        mem.put32(a + ui::kRectX, u32(x));
        mem.put32(a + ui::kRectY, u32(y));
        mem.put32(a + ui::kRectWidth, u32(w));
        mem.put32(a + ui::kRectHeight, u32(h));
        mem.put32(a + ui::kVisible, visible);
        mem.put32(a + tools::kWindowLockMode, lock);
        mem.put32(a + ui::kChildren, list);
        mem.put32(list + ui::kItems, items);
        mem.put32(list + ui::kCount, u32(children.size()));
        for (u32 i = 0; i < children.size(); ++i) mem.put32(items + 4 * i, children[i]);
        return a;
    }
    u32 hit(u32 object, s32 x, s32 y) {
        mem.put32(kPoint, u32(x));
        mem.put32(kPoint + 4, u32(y));
        ctx.r[4] = object;
        ctx.r[5] = kPoint;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c01b264));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(DebugUiHitTest, WindowsGrowByFourPlainObjectsDoNot) {
    const u32 window = object(1, kWindow, 100, 100, 50, 40);
    const u32 plain = object(2, kPlain, 100, 100, 50, 40);
    struct Case {
        u32 target;
        s32 x, y;
        bool hit;
    };
    const Case cases[] = {
        {window, 96, 96, true},   {window, 153, 143, true},  {window, 95, 100, false},
        {window, 154, 100, false}, {window, 100, 144, false}, {plain, 100, 100, true},
        {plain, 149, 139, true},  {plain, 150, 100, false},  {plain, 99, 120, false},
        {plain, 120, 140, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.target << std::dec << " " << c.x << "," << c.y);
        EXPECT_EQ(hit(c.target, c.x, c.y), c.hit ? c.target : 0u);
    }
    EXPECT_EQ(hit(0, 100, 100), 0u);
}

TEST_F(DebugUiHitTest, LaterChildrenWinAndChildrenOutsideTheirParentAreFound) {
    const u32 first = object(2, kPlain, 10, 10, 20, 20);
    const u32 second = object(3, kPlain, 15, 15, 20, 20);
    const u32 outside = object(4, kPlain, 300, 300, 10, 10);
    const u32 grandchild = object(5, kPlain, 200, 200, 2, 2);
    const u32 hidden_parent = object(6, kPlain, 0, 0, 500, 500, {grandchild}, 0);
    const u32 parent = object(1, kPlain, 0, 0, 100, 100, {hidden_parent, first, second, outside});
    struct Case {
        const char* name;
        s32 x, y;
        u32 expected;
    };
    const Case cases[] = {
        {"both children hold it: the later one", 20, 20, second},
        {"only the first", 12, 12, first},
        {"the parent itself", 50, 50, parent},
        {"a child outside the parent", 305, 305, outside},
        {"a hidden subtree hides its visible child", 201, 201, 0},
        {"nothing", 400, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hit(parent, c.x, c.y), c.expected);
    }
    mem.put32(hidden_parent + ui::kVisible, 1);
    EXPECT_EQ(hit(parent, 201, 201), grandchild);
}

TEST_F(DebugUiHitTest, ALockedWindowLetsOnlyTitleBarChildrenTakeThePointer) {
    for (u32 lock : {0u, 1u, 2u}) {
        SCOPED_TRACE(lock);
        const u32 bar = object(2, tools::kKindTitleBar, 0, 0, 100, 10);
        const u32 child = object(3, kPlain, 0, 20, 100, 50);
        const u32 window = object(1, kWindow, 0, 0, 100, 100, {bar, child}, 1, lock);
        EXPECT_EQ(hit(window, 5, 5), bar);
        EXPECT_EQ(hit(window, 5, 30), lock == 1 ? window : child);
        EXPECT_EQ(hit(window, 5, 102), window);  // in the grown rectangle only
    }
}

TEST_F(DebugUiHitTest, TheTopLayerComesBeforeTheFrame) {
    const u32 under = object(2, kPlain, 0, 0, 50, 50);
    const u32 frame = object(1, kWindow, 0, 0, 640, 480, {under});
    const u32 layer = object(3, kPlain, 20, 20, 10, 10);
    mem.put32(kRoot + ui::kDesktop, frame);
    struct Case {
        const char* name;
        u32 layer;
        s32 x, y;
        u32 expected;
    };
    const Case cases[] = {
        {"no top layer", 0, 25, 25, under},
        {"in the top layer", layer, 25, 25, layer},
        {"outside the top layer", layer, 40, 40, under},
        {"outside everything", layer, 700, 700, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kRoot + ui::kOpenPopup, c.layer);
        mem.put32(kPoint, u32(c.x));
        mem.put32(kPoint + 4, u32(c.y));
        ctx.r[4] = kPoint;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01b35c));
        EXPECT_EQ(ctx.r[0], c.expected);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(DebugUiHitTest, PointInRectangleAndMargin) {
    const u32 rect = 0x8c2f0200;
    struct Inside {
        s32 x, y, w, h, px, py;
        u32 expected;
    };
    const Inside inside[] = {
        {10, 20, 5, 5, 10, 20, 1}, {10, 20, 5, 5, 14, 24, 1}, {10, 20, 5, 5, 15, 20, 0},
        {10, 20, 5, 5, 10, 25, 0}, {10, 20, 5, 5, 9, 20, 0},  {10, 20, 0, 5, 10, 20, 0},
        {10, 20, 5, 0, 10, 20, 0}, {-10, -10, 5, 5, -6, -6, 1},
    };
    for (const Inside& c : inside) {
        mem.put32(rect, u32(c.x));
        mem.put32(rect + 4, u32(c.y));
        mem.put32(rect + 8, u32(c.w));
        mem.put32(rect + 12, u32(c.h));
        mem.put32(kPoint, u32(c.px));
        mem.put32(kPoint + 4, u32(c.py));
        ctx.r[4] = rect;
        ctx.r[5] = kPoint;
        ASSERT_TRUE(run(fn_8c01b4d6));
        EXPECT_EQ(ctx.r[0], c.expected) << c.px << "," << c.py;
    }
    struct Margin {
        s32 m;
        std::vector<s32> after;
    };
    const Margin margins[] = {{3, {13, 23, 94, 44}}, {-2, {8, 18, 104, 54}}, {30, {40, 50, 40, -10}}};
    for (const Margin& c : margins) {
        const s32 before[] = {10, 20, 100, 50};
        for (u32 i = 0; i < 4; ++i) mem.put32(rect + 4 * i, u32(before[i]));
        mem.clear_logs();
        ctx.r[4] = rect;
        ctx.r[5] = u32(c.m);
        ASSERT_TRUE(run(fn_8c01b50c));
        std::vector<s32> after;
        for (u32 i = 0; i < 4; ++i) after.push_back(s32(mem.get32(rect + 4 * i)));
        EXPECT_EQ(after, c.after) << c.m;
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c01b50cu);
    }
}

}  // namespace
}  // namespace orvex::gen::test
