// Dragging a debug UI window by its edges and move handle.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_00/debug_ui_window_drag.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kWindow = 0x8c300000, kParent = 0x8c300800, kHandle = 0x8c300c00;
constexpr u32 kPointer = 0x8c301000, kMessage = 0x8c301200, kRoot = 0x8c301400;
constexpr u32 kMoveRoutine = 0x8c016e7c;

class DebugUiWindowDrag : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        StubResult move;
        move.action = [this](sh4::Ctx& c, Memory& m) {
            moved.clear();
            for (u32 i = 0; i < 4; ++i) moved.push_back(s32(m.read32(c.r[5] + 4 * i)));
        };
        stubs.stub(kMoveRoutine, move);
        for (u32 n = 0; n <= 64; n += 4)  // the word copy's entry table
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(ui::kRootWord, kRoot);
        mem.put32(kRoot + ui::kTextScaleX, std::bit_cast<u32>(2.0f));
        mem.put32(kRoot + ui::kTextScaleY, std::bit_cast<u32>(1.0f));
        mem.put32(tools::kMinWidthFactor, std::bit_cast<u32>(25.0f));   // 50 pixels
        mem.put32(tools::kMinHeightFactor, std::bit_cast<u32>(40.0f));  // 40 pixels
        rect(kWindow, 100, 50, 200, 100);
        rect(kHandle, 120, 55, 100, 10);
        rect(kParent, 10, 20, 640, 480);
        mem.put32(kWindow + ui::kParent, kParent);
        mem.put32(kWindow + tools::kWindowMoveHandle, kHandle);
        mem.put32(kWindow + tools::kWindowStyleBits, tools::kStyleEdgesResize);
        mem.put32(kMessage + ui::kMsgArgument2, kPointer);
        fill_registers();
    }
    void rect(u32 object, s32 x, s32 y, s32 w, s32 h) {
        mem.put32(object + ui::kRectX, u32(x));
        mem.put32(object + ui::kRectY, u32(y));
        mem.put32(object + ui::kRectWidth, u32(w));
        mem.put32(object + ui::kRectHeight, u32(h));
    }
    void step(s32 x, s32 y, s32 dx = 0, s32 dy = 0) {
        mem.put32(kPointer + ui::kPointerX, u32(x));
        mem.put32(kPointer + ui::kPointerY, u32(y));
        mem.put32(kPointer + tools::kPointerDx, u32(dx));
        mem.put32(kPointer + tools::kPointerDy, u32(dy));
        ctx.r[4] = kWindow;
        ctx.r[5] = kMessage;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01a7d0));
        EXPECT_EQ(ctx.r[0], 0u);
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    u32 hit_edges() const { return mem.get32(kWindow + tools::kWindowHitEdges); }
    u32 shape() const { return mem.get32(kWindow + ui::kPointerShape); }

    std::vector<s32> moved;
};

TEST_F(DebugUiWindowDrag, HoverFindsEdgesCornersAndShapes) {
    struct Case {
        const char* name;
        s32 x, y, w, h;  // the window
        u32 style, lock;
        s32 px, py;
        u32 hit, shape;
    };
    const u32 edges = tools::kStyleEdgesResize, both = edges | tools::kStyleHandleMoves;
    const Case cases[] = {
        {"left edge", 100, 50, 200, 100, edges, 0, 90, 100, 4, 5},
        {"past the left band", 100, 50, 200, 100, edges, 0, 110, 100, 0, 0},
        {"top-left corner", 100, 50, 200, 100, edges, 0, 90, 50, 5, 6},
        {"bottom-right corner", 100, 50, 200, 100, edges, 0, 305, 155, 10, 6},
        {"top-right corner", 100, 50, 200, 100, edges, 0, 305, 45, 9, 7},
        {"bottom-left corner", 100, 50, 200, 100, edges, 0, 95, 145, 6, 7},
        {"narrow window: both side bands", 100, 50, 10, 100, edges, 0, 105, 100, 12, 5},
        {"low window: both bands", 100, 50, 200, 10, edges, 0, 150, 55, 3, 4},
        {"low window: and the left", 100, 50, 200, 10, edges, 0, 95, 55, 7, 4},
        {"move handle over the top band", 100, 50, 200, 100, both, 0, 130, 58, 16, 0},
        {"edges without the style bit", 100, 50, 200, 100, 0, 0, 90, 100, 0, 0},
        {"edges with size locked", 100, 50, 200, 100, edges, 1, 90, 100, 0, 0},
        {"handle with size locked", 100, 50, 200, 100, both, 1, 130, 58, 16, 0},
        {"handle with everything locked", 100, 50, 200, 100, both, 2, 130, 58, 0, 0},
        {"handle without its style bit", 100, 50, 200, 100, edges, 0, 130, 58, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rect(kWindow, c.x, c.y, c.w, c.h);
        mem.put32(kWindow + tools::kWindowStyleBits, c.style);
        mem.put32(kWindow + tools::kWindowLockMode, c.lock);
        mem.put32(kWindow + ui::kPointerShape, 99);
        mem.put32(kWindow + tools::kWindowHitEdges, 0x55);
        step(c.px, c.py);
        EXPECT_EQ(hit_edges(), c.hit);
        EXPECT_EQ(shape(), c.shape);
    }
    EXPECT_TRUE(stubs.calls_to(kMoveRoutine).empty());
}

TEST_F(DebugUiWindowDrag, DragAppliesTheStepToTheEdgesWithinTheMinimum) {
    // The window is at (90, 30) inside its parent; the step moves the pointer by (dx, dy).
    struct Case {
        const char* name;
        u32 edges;
        s32 dx, dy;
        std::vector<s32> rect;
    };
    const Case cases[] = {
        {"top", 1, 5, -3, {90, 27, 200, 103}},
        {"bottom", 2, 5, -3, {90, 30, 200, 97}},
        {"left", 4, 5, -3, {95, 30, 195, 100}},
        {"right", 8, 5, -3, {90, 30, 205, 100}},
        {"move", 16, 5, -3, {95, 27, 200, 100}},
        {"left to the minimum width", 4, 150, 0, {240, 30, 50, 100}},
        {"left below it, with the top", 5, 151, 7, {90, 37, 200, 93}},
        {"bottom below the minimum height", 2, 0, -61, {90, 30, 200, 100}},
        {"both sides of a narrow drag", 12, 9, 0, {99, 30, 200, 100}},
        {"a move is never held back", 16, -500, -500, {-410, -470, 200, 100}},
    };
    mem.put32(kWindow + tools::kWindowDragMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kWindow + tools::kWindowHitEdges, c.edges);
        mem.put32(kWindow + ui::kPointerShape, 6);
        step(0, 0, c.dx, c.dy);
        EXPECT_EQ(moved, c.rect);
        const auto calls = stubs.calls_to(kMoveRoutine);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().r[0], kWindow);
        EXPECT_EQ(calls.back().pr, 0x8c01aab0u);
        EXPECT_EQ(hit_edges(), c.edges);  // the hover step did not run
        EXPECT_EQ(shape(), 6u);
    }
}

TEST_F(DebugUiWindowDrag, AWindowWithoutParentDragsAgainstTheOrigin) {
    mem.put32(kWindow + ui::kParent, 0);
    mem.put32(kWindow + tools::kWindowDragMode, 1);
    mem.put32(kWindow + tools::kWindowHitEdges, 16);
    step(0, 0, 1, 2);
    EXPECT_EQ(moved, (std::vector<s32>{101, 52, 200, 100}));
}

TEST_F(DebugUiWindowDrag, ReleaseEndsTheDragOnlyForTheDragButton) {
    for (u32 buttons : {4u, 7u, 3u, 0u}) {
        mem.put32(kWindow + tools::kWindowDragMode, 1);
        mem.put32(kWindow + tools::kWindowHitEdges, 9);
        mem.put32(kMessage + ui::kMsgArgument1, buttons);
        ctx.r[4] = kWindow;
        ctx.r[5] = kMessage;
        ASSERT_TRUE(run(fn_8c01a7c0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kWindow + tools::kWindowDragMode), (buttons & 4) ? 0u : 1u) << buttons;
        EXPECT_EQ(hit_edges(), 9u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
