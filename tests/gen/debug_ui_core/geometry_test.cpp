// Geometry of the base object: point tests, relative points, rect by value, moving with the
// moved_by distance, keeping on screen, and the dock layout with its resize messages.
#include <gtest/gtest.h>

#include <array>

#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

using Rect = std::array<s32, 4>;

constexpr u32 kClass = 0x8c580000;  // slots 1-3 the base geometry routines
constexpr u32 kObjects = 0x8c600000;
constexpr u32 kPoint = 0x8c5f0000;
constexpr u32 kRoot = 0x8c5e0000;
constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kShrink = 0x8c01b50c;

class DebugUiGeometry : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        mem.record(kClass)
            .word(8, 0x8c016d52).word(16, 0x8c016c02).word(24, 0x8c016c5a);
        stubs.stub(kSend);
        StubResult shrink;
        shrink.action = [](sh4::Ctx& c, Memory& m) {
            const u32 a = c.r[4], d = c.r[5];
            m.write32(a, m.read32(a) + d);
            m.write32(a + 4, m.read32(a + 4) + d);
            m.write32(a + 8, m.read32(a + 8) - 2 * d);
            m.write32(a + 12, m.read32(a + 12) - 2 * d);
        };
        stubs.stub(kShrink, shrink);
        mem.put32(ui::kRootWord, kRoot);
        mem.record(kRoot).word(ui::kScreenWidth, 640).word(ui::kScreenHeight, 480);
    }
    // An object with a rectangle, a dock mode and an empty child list, under `parent`.
    u32 make(u32 parent, Rect rect, u32 dock = 0, u32 border = 0) {
        const u32 o = kObjects + 0x200 * count_++;
        const u32 list = o + 0x100, items = o + 0x140;
        mem.record(o).word(ui::kClassTable, kClass).word(ui::kParent, parent)
            .word(ui::kChildren, list).word(ui::kDock, dock).word(ui::kBorder, border);
        put_rect(o + ui::kRect, rect);
        mem.record(list).word(ui::kItems, items).word(ui::kCount, 0).word(ui::kCapacity, 16);
        if (parent != 0) {
            const u32 plist = mem.get32(parent + ui::kChildren);
            const u32 n = mem.get32(plist + ui::kCount);
            mem.put32(mem.get32(plist + ui::kItems) + 4 * n, o);
            mem.put32(plist + ui::kCount, n + 1);
        }
        return o;
    }
    void put_rect(u32 a, Rect r) {
        for (u32 i = 0; i < 4; ++i) mem.put32(a + 4 * i, u32(r[i]));
    }
    Rect rect_at(u32 a) const {
        return {s32(mem.get32(a)), s32(mem.get32(a + 4)), s32(mem.get32(a + 8)), s32(mem.get32(a + 12))};
    }
    std::vector<u32> resized() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kSend)) {
            EXPECT_EQ(c.r[1], ui::kMsgResized);
            out.push_back(c.r[0]);
        }
        return out;
    }
    u32 count_ = 0;
};

TEST_F(DebugUiGeometry, PointTests) {
    const u32 o = make(0, {10, 20, 5, 5});
    struct Case {
        sh4::GuestFn fn;
        s32 x, y;
        u32 inside;
    };
    const Case cases[] = {
        {fn_8c016dc8, 14, 24, 1}, {fn_8c016dc8, 10, 20, 1}, {fn_8c016dc8, 15, 24, 0},
        {fn_8c016dc8, 10, 25, 0}, {fn_8c016dc8, 9, 22, 0},  {fn_8c016dc8, 12, 19, 0},
        {fn_8c016dfa, 6, 16, 1},  {fn_8c016dfa, 18, 28, 1}, {fn_8c016dfa, 5, 16, 0},
        {fn_8c016dfa, 19, 28, 0}, {fn_8c016dfa, 6, 15, 0},  {fn_8c016dfa, 18, 29, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        mem.put32(kPoint, u32(c.x));
        mem.put32(kPoint + 4, u32(c.y));
        EXPECT_EQ(call(c.fn, o, kPoint), c.inside);
    }
    const u32 empty = make(0, {10, 20, 0, -1});
    mem.put32(kPoint, 10);
    mem.put32(kPoint + 4, 20);
    EXPECT_EQ(call(fn_8c016dc8, empty, kPoint), 0u);
    call(fn_8c016e32, o, kPoint);
    EXPECT_EQ(rect_at(kPoint)[0], 0);
    EXPECT_EQ(rect_at(kPoint)[1], 0);
}

TEST_F(DebugUiGeometry, RectByValue) {
    const u32 o = make(0, {1, -2, 3, 4});
    stack_args({kPoint});
    call(fn_8c016e56, o);
    EXPECT_EQ(rect_at(kPoint), (Rect{1, -2, 3, 4}));
}

TEST_F(DebugUiGeometry, DockStripsFromTheClientArea) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, Rect>> children;  // dock mode and starting rectangle
        std::vector<Rect> placed;
        Rect client;
    };
    const Case cases[] = {
        {"top, top, fill",
         {{1, {0, 0, 5, 10}}, {1, {0, 0, 5, 20}}, {5, {0, 0, 1, 1}}},
         {{2, 2, 96, 10}, {2, 12, 96, 20}, {2, 32, 96, 66}},
         {2, 32, 96, 66}},
        {"bottom, right",
         {{2, {0, 0, 5, 10}}, {4, {0, 0, 30, 5}}},
         {{2, 88, 96, 10}, {68, 2, 30, 86}},
         {2, 2, 66, 86}},
        {"left and right wider than the area",
         {{3, {0, 0, 60, 1}}, {4, {0, 0, 60, 1}}, {5, {0, 0, 1, 1}}},
         {{2, 2, 60, 96}, {38, 2, 60, 96}, {62, 2, -24, 96}},
         {62, 2, -24, 96}},
        {"mode 7 and mode 0 keep their rectangles",
         {{7, {3, 4, 5, 6}}, {0, {7, 8, 9, 10}}},
         {{3, 4, 5, 6}, {7, 8, 9, 10}},
         {2, 2, 96, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        const u32 parent = make(0, {0, 0, 100, 100}, 0, 2);
        std::vector<u32> kids;
        std::vector<u32> notified;
        for (const auto& [dock, rect] : c.children) {
            kids.push_back(make(parent, rect, dock));
            if (dock != 0) notified.push_back(kids.back());
        }
        call(fn_8c016c02, parent);
        for (std::size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(rect_at(kids[i] + ui::kRect), c.placed[i]) << i;
        EXPECT_EQ(rect_at(parent + ui::kClientRect), c.client);
        EXPECT_EQ(resized(), notified);
        // Each child laid itself out afterwards: its client area is its new rect.
        for (u32 k : kids) EXPECT_EQ(rect_at(k + ui::kClientRect), rect_at(k + ui::kRect));
    }
}

TEST_F(DebugUiGeometry, MovePassesTheParentRelativeDistance) {
    const u32 parent = make(0, {100, 50, 200, 200});
    const u32 child = make(parent, {110, 60, 30, 30});
    const u32 grandchild = make(child, {115, 65, 5, 5});
    put_rect(kPoint, {20, 20, 40, 40});
    call(fn_8c016e7c, child, kPoint);
    EXPECT_EQ(rect_at(child + ui::kRect), (Rect{120, 70, 40, 40}));
    EXPECT_EQ(rect_at(grandchild + ui::kRect), (Rect{115 - 90, 65 - 40, 5, 5}));
    EXPECT_EQ(rect_at(parent + ui::kClientRect), (Rect{100, 50, 200, 200}));  // the parent laid out
    // Without parent: no moved_by, the object's own layout.
    const u32 lone = make(0, {0, 0, 10, 10});
    const u32 kid = make(lone, {1, 1, 2, 2});
    put_rect(kPoint, {50, 50, 10, 10});
    call(fn_8c016e7c, lone, kPoint);
    EXPECT_EQ(rect_at(kid + ui::kRect), (Rect{1, 1, 2, 2}));
    EXPECT_EQ(rect_at(lone + ui::kClientRect), (Rect{50, 50, 10, 10}));
}

TEST_F(DebugUiGeometry, KeepOnScreen) {
    struct Case {
        Rect given, kept;
    };
    const Case cases[] = {
        {{600, 10, 100, 50}, {20, 10, 100, 50}},
        {{0, 0, 700, 500}, {20, 20, 620, 460}},
        {{10, 10, 100, 100}, {10, 10, 100, 100}},
        {{520, 360, 100, 100}, {520, 360, 100, 100}},
    };
    for (const Case& c : cases) {
        const u32 o = make(0, {0, 0, 1, 1});
        put_rect(kPoint, c.given);
        call(fn_8c016f00, o, kPoint);
        EXPECT_EQ(rect_at(kPoint), c.kept);
        EXPECT_EQ(rect_at(o + ui::kRect), c.kept);
    }
}

TEST_F(DebugUiGeometry, DockChangeLaysOutTheParent) {
    const u32 parent = make(0, {0, 0, 100, 100});
    const u32 child = make(parent, {0, 0, 10, 10});
    call(fn_8c016f58, child, 1);
    EXPECT_EQ(rect_at(child + ui::kRect), (Rect{0, 0, 100, 10}));
    EXPECT_EQ(rect_at(parent + ui::kClientRect), (Rect{0, 10, 100, 90}));
    // Without parent the object's own layout runs.
    call(fn_8c016f58, parent, 1);
    EXPECT_EQ(mem.get32(parent + ui::kDock), 1u);
    EXPECT_EQ(rect_at(parent + ui::kRect), (Rect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace orvex::gen::test
