// The debug UI pointer's step and drawing.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_01/debug_ui_pointer_step.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kPointer = 0x8c300000, kPort = 0x8c300200, kRoot = 0x8c300400;
constexpr u32 kWindow = 0x8c301000, kButton = 0x8c301400, kOther = 0x8c301800;
constexpr u32 kLookUp = 0x8c01b35c, kSend = 0x8c01b3c2;

class DebugUiPointerStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put32(ui::kRootWord, kRoot);
        real(kRoot + ui::kTextScaleX, 1.0f);
        real(kRoot + ui::kTextScaleY, 1.0f);
        real(kRoot + ui::kScaleX, 1.0f);
        real(kRoot + ui::kScaleY, 1.0f);
        real(tools::kPointerButtonSpeed, 4.0f);
        real(tools::kPointerDeviceGain, 0.5f);
        real(tools::kPointerDeviceLimit, 20.5f);
        mem.put32(kPointer + tools::kPointerPortRecord, kPort);
        mem.put_words(kPointer + tools::kPointerBounds, {0, 0, 640, 480});
        place(100, 100);
        mem.put32(kWindow, ui::kKindFrame);
        mem.put32(kButton, 266);
        mem.put32(kButton + ui::kFrame, kWindow);
        mem.put32(kButton + ui::kPointerShape, 0);
        mem.put32(kWindow + ui::kPointerShape, 5);
        mem.put32(kOther, 0x100);
        mem.put32(kOther + ui::kFrame, kWindow);
        mem.put32(kOther + ui::kPointerShape, 4);
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory&) {
            if (c.r[4] != 0) sent.push_back({c.r[4], c.r[5], c.r[6]});
            EXPECT_EQ(c.r[7], kPointer);
        };
        stubs.stub(kSend, send);
        under(0);
        stubs.stub(tools::kGiveFocus);
        stubs.stub(tools::kRaiseWindow);
        stubs.stub(tools::kDrawPicture);
        fill_registers();
    }
    void real(u32 a, float v) { mem.put32(a, std::bit_cast<u32>(v)); }
    void place(s32 x, s32 y) {
        mem.put_words(kPointer + ui::kPointerX, {u32(x), u32(y)});
        mem.put_words(kPointer + tools::kPointerLastX, {u32(x), u32(y)});
    }
    void under(u32 object) { stubs.stub(kLookUp, returns(object)); }
    void port(u32 held, u32 pressed, u32 released, s16 sx = 0, s16 sy = 0) {
        mem.put32(kPort + tools::kPortHeld, held);
        mem.put32(kPort + tools::kPortPressed, pressed);
        mem.put32(kPort + tools::kPortReleased, released);
        mem.put16(kPort + tools::kPortStickX, u16(sx));
        mem.put16(kPort + tools::kPortStickY, u16(sy));
    }
    void step() {
        sent.clear();
        stubs.calls.clear();
        ctx.r[4] = kPointer;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02ced0));
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    }
    std::pair<s32, s32> word_pair(u32 offset) const {
        return {s32(mem.get32(kPointer + offset)), s32(mem.get32(kPointer + offset + 4))};
    }
    std::vector<std::vector<u32>> sent;
};

TEST_F(DebugUiPointerStep, MotionFromButtonsStickAndDevice) {
    struct Case {
        const char* name;
        u32 held;
        s16 sx, sy;
        s32 dx, dy;
        std::pair<s32, s32> request;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0, {0, 0}},
        {"up", 0x10, 0, 0, 0, 0, {0, -4}},
        {"up and down", 0x30, 0, 0, 0, 0, {0, 0}},
        {"left and right", 0xc0, 0, 0, 0, 0, {0, 0}},
        {"right", 0x80, 0, 0, 0, 0, {4, 0}},
        {"stick 42", 0, 42, -42, 0, 0, {0, 0}},
        {"stick 43", 0, 43, -43, 0, 0, {1, -1}},
        {"stick -128", 0, -128, 127, 0, 0, {-8, 8}},
        {"device 1", 0, 0, 0, 1, -1, {1, -1}},
        {"device 6", 0, 0, 0, 6, -6, {9, -9}},
        {"device past its limit", 0, 0, 0, 100, -100, {20, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(100, 100);
        port(c.held, 0, 0, c.sx, c.sy);
        mem.put_words(kRoot + ui::kInputX, {u32(c.dx), u32(c.dy), 0});
        step();
        EXPECT_EQ(word_pair(tools::kPointerRequestX), c.request);
        EXPECT_EQ(word_pair(ui::kPointerX), std::make_pair(100 + c.request.first, 100 + c.request.second));
        EXPECT_EQ(word_pair(tools::kPointerDx), c.request);
        EXPECT_EQ(word_pair(tools::kPointerLastX), word_pair(ui::kPointerX));
    }
    // A scale whose product with the button speed is below 1 moves nothing.
    real(kRoot + ui::kTextScaleY, 0.2f);
    place(100, 100);
    port(0x10, 0, 0);
    mem.put_words(kRoot + ui::kInputX, {0, 0, 0});
    step();
    EXPECT_EQ(word_pair(tools::kPointerRequestX), std::make_pair(0, 0));
}

TEST_F(DebugUiPointerStep, BoundsAndAnalogValues) {
    const std::pair<std::pair<s32, s32>, std::pair<s32, s32>> cases[] = {
        {{700, 500}, {639, 479}}, {{-5, -9}, {0, 0}}, {{10, 479}, {10, 479}}};
    for (const auto& [at, expected] : cases) {
        place(at.first, at.second);
        port(0, 0, 0);
        step();
        EXPECT_EQ(word_pair(ui::kPointerX), expected);
    }
    mem.put16(kPort + tools::kPortAnalogA, u16(-3));
    mem.put16(kPort + tools::kPortAnalogB, 7);
    for (const auto& [dz, a, b] : {std::tuple{-1, -3 + 1024, 7}, std::tuple{2, -3, 7 + 2048}}) {
        mem.put32(kRoot + ui::kInputZ, u32(dz));
        step();
        EXPECT_EQ(word_pair(tools::kPointerAnalogA), std::make_pair(a, b));
    }
}

TEST_F(DebugUiPointerStep, MessagesFocusAndDrags) {
    // Bit 1 pressed over a button: focus and raise its window, message 4, then 6; no drag.
    under(kButton);
    mem.put32(kRoot + ui::kInputStatus + 8, 0x100);  // device_held
    port(0x2, 0x2, 0);
    step();
    EXPECT_EQ(sent, (std::vector<std::vector<u32>>{{kButton, 4, 2}, {kButton, 6, 0x102}}));
    EXPECT_EQ(stubs.calls_to(tools::kGiveFocus)[0].r[1], kWindow);
    EXPECT_EQ(stubs.calls_to(tools::kRaiseWindow)[0].r[1], kWindow);
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerDragging), 0u);
    // Bit 3 pressed: only message 6, no focus change.
    port(0, 0x8, 0x8);
    step();
    EXPECT_EQ(sent, (std::vector<std::vector<u32>>{{kButton, 6, 0x100}}));
    EXPECT_TRUE(stubs.calls_to(tools::kGiveFocus).empty());
    // Hovering shows the shape of the object under the pointer.
    under(kWindow);
    port(0, 0, 0);
    step();
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerShape), 5u);
    // Bit 2 pressed over the window: a drag of the window; the shape is kept from now on.
    port(0x4, 0x4, 0);
    step();
    EXPECT_EQ(sent, (std::vector<std::vector<u32>>{{kWindow, 4, 4}, {kWindow, 6, 0x104}}));
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerDragging), 1u);
    EXPECT_EQ(mem.get32(kPointer + ui::kPointerTarget), kWindow);
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerShape), 5u);
    // While dragging, messages go to the window and the shape stays, whatever lies under.
    under(kOther);
    port(0x4, 0, 0);
    step();
    EXPECT_EQ(sent, (std::vector<std::vector<u32>>{{kWindow, 6, 0x104}}));
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerShape), 5u);
    // Nothing under the pointer: no messages, the drag goes on.
    under(0);
    port(0, 0, 0x4);
    step();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerDragging), 1u);
    // The release ends the drag after this step's messages, which still go to the window.
    under(kOther);
    step();
    EXPECT_EQ(sent, (std::vector<std::vector<u32>>{{kWindow, 5, 4}, {kWindow, 6, 0x100}}));
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerDragging), 0u);
    EXPECT_EQ(mem.get32(kPointer + ui::kPointerTarget), 0u);
    // A press and a release in one step: the object under the pointer gets 4, 5 and 6.
    port(0x4, 0x4, 0x4);
    step();
    EXPECT_EQ(sent, (std::vector<std::vector<u32>>{{kOther, 4, 4}, {kOther, 5, 4}, {kOther, 6, 0x104}}));
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerDragging), 0u);
    EXPECT_EQ(mem.get32(kPointer + tools::kPointerShape), 5u);  // the drag began in this step
}

TEST_F(DebugUiPointerStep, DrawingScalesThePictureNotTheHotspot) {
    const u32 table = 0x8c302000;
    mem.put32(kPointer + tools::kPointerShapeTable, table);
    mem.put32(kPointer + tools::kPointerShape, 2);
    mem.put32(kPointer + tools::kPointerImage, 0x8c303000);
    mem.put_words(table + 56, {0, 16, 32, 12, 20, 3, 5});
    real(kRoot + ui::kScaleX, 2.0f);
    place(50, 60);
    ctx.r[4] = kPointer;
    ASSERT_TRUE(run(fn_8c02d314));
    const auto calls = stubs.calls_to(tools::kDrawPicture);
    ASSERT_EQ(calls.size(), 1u);
    std::vector<u32> screen, texels;
    for (u32 i = 0; i < 16; i += 4) {
        screen.push_back(mem.get32(calls[0].r[1] + i));
        texels.push_back(mem.get32(calls[0].r[2] + i));
    }
    EXPECT_EQ(screen, (std::vector<u32>{47, 55, 24, 20}));
    EXPECT_EQ(texels, (std::vector<u32>{16, 32, 12, 20}));
    EXPECT_EQ(calls[0].r[3], 0x8c303000u);
    EXPECT_EQ(mem.get32(calls[0].stack[0]), 0xfec0c0c0u);
}

}  // namespace
}  // namespace orvex::gen::test
