// Text lists, the cursor marker with the menu event, and the date line, through a drawing layer
// that records every call.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kItems = 0x8c600000, kCount = 0x8c600100;

class OperatorScreen : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
    }
    u32 class_reads() const { return u32(stubs.calls_to(0x8c0f6548).size()); }
};

TEST_F(OperatorScreen, TextLists) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 count, board_class;
        std::vector<std::string> drawn;
        u32 class_reads;
    };
    const Case cases[] = {
        {"count 0", fn_8c0f9398, 0, 1, {}, 1},
        {"negative count", fn_8c0f9398, u32(-1), 1, {}, 1},
        {"two items, class 1",
         fn_8c0f9398,
         2,
         1,
         {"size 8", "colour ff000000", "text 00010002 8c700000", "size 16", "colour ff000001",
          "text 00020003 8c700001"},
         1},
        {"class 2 doubles the sizes",
         fn_8c0f9398,
         2,
         2,
         {"size 16", "colour ff000000", "text 00010002 8c700000", "size 32", "colour ff000001",
          "text 00020003 8c700001"},
         1},
        {"per-item class, count 0", fn_8c0f8e74, 0, 1, {}, 0},
        {"per-item class",
         fn_8c0f8e74,
         2,
         2,
         {"size 16", "colour ff000000", "text 00010002 8c700000", "size 32", "colour ff000001",
          "text 00020003 8c700001"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_list(kItems, kCount, 2, 8);
        mem.put16(kItems + 16, 16);  // the last item's size stays in force
        for (u32 i = 0; i < 2; ++i) mem.put32(kItems + 16 * i + 4, 0xff000000 | i);
        board_class(c.board_class);
        stubs.calls.clear();
        ctx.r[4] = kItems;
        ctx.r[5] = c.count;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(drawing(), c.drawn);
        EXPECT_EQ(class_reads(), c.class_reads);
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(OperatorScreen, CursorMarkerIsDrawnBeforeTheEvent) {
    struct Case {
        const char* name;
        u32 board_class, column, row, event;
        std::string strip;
    };
    const Case cases[] = {
        {"class 2 at (12, 6)", 2, 12, 6, 0x102, "strip 192,96 208,104 192,112"},
        {"class 1 at (12, 12)", 1, 12, 12, 1, "strip 96,96 104,100 96,104"},
        {"class 1 at (0, 0)", 1, 0, 0, 0, "strip 0,0 8,4 0,8"},
    };
    mem.put_float(bm::kMarkerDepth, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board_class(c.board_class);
        stubs.stub(0x8c0f97b4, returns(c.event));
        stubs.calls.clear();
        ctx.r[4] = c.column;
        ctx.r[5] = c.row;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f9424));
        EXPECT_EQ(ctx.r[0], c.event & 0xff);
        EXPECT_EQ(drawing(), (std::vector<std::string>{c.strip}));
        const auto strip = stubs.calls_to(draw::kStrip);
        ASSERT_EQ(strip.size(), 1u);
        EXPECT_EQ(strip[0].r[1], 3u);
        EXPECT_EQ(strip[0].r[2], 1u);
        for (u32 v = 0; v < 3; ++v) {
            EXPECT_EQ(mem.get_float(strip[0].r[0] + 16 * v + 8), 0.25f);
            EXPECT_EQ(mem.get32(strip[0].r[0] + 16 * v + 12), bm::kMarkerColour);
        }
        // The event is read after the marker is drawn.
        ASSERT_EQ(stubs.calls.back().target, 0x8c0f97b4u);
        expect_kept(before, {0, 1, 4, 5, 6});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(OperatorScreen, DateLine) {
    StubResult clock;
    clock.action = [](sh4::Ctx& c, Memory& m) {
        m.write16(c.r[4], 2026);
        m.write8(c.r[4] + 2, 12);
        m.write8(c.r[4] + 3, 3);
        m.write8(c.r[4] + 4, 9);
        m.write8(c.r[4] + 5, 5);
        m.write8(c.r[4] + 6, 59);
    };
    clock.r0 = 0;
    stubs.stub(draw::kClock, clock);
    ctx.r[4] = 22;
    ASSERT_TRUE(run(fn_8c0f9544));
    EXPECT_EQ(drawing(), (std::vector<std::string>{
                             "number 000c0016 2026 4", "number 00110016 12 2",
                             "text 00130016 8c114390", "number 00140016 3 2",
                             "number 00170016 9 2", "text 00190016 8c114394",
                             "number 001a0016 5 2", "text 001c0016 8c114394",
                             "number 001d0016 59 2"}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
