// The debug stage viewer: pages and steps from the keys, the pan page's limits and clamps, the
// layer flag list, the camera vector page, the outline and the teardown's calls.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_quad.h"
#include "gen/tavun_part_07/stage_viewer.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;
namespace sq = stage_quad;

constexpr u32 kHeld = 0x8c18929c, kPressed = 0x8c1892b0;
constexpr u32 kSelection = 0x8c12a91c, kFlags = 0x8c217d1d, kAlt = 0x8c12b080;
constexpr u32 kVector = 0x8c131a98, kZoom = 0x8c27caac;
constexpr u32 kText = 0x8c0c8774, kColour = 0x8c0c8758, kPrint = 0x8c0fc934, kCamera = 0x8c0db580;
constexpr u32 kPolyline = 0x8c093654;

float f32_of(Memory& m, u32 a) {
    u32 bits = m.read32(a);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

class StageViewer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc218);
        for (u32 t : {kText, kColour, kPrint, kCamera, kPolyline}) stubs.stub(t);
        mem.put_float(0x8c088318, 1000.0f);
        mem.put_float(0x8c088328, 1000.0f);
        mem.put_float(0x8c088650, 1.0f);
        mem.put_float(0x8c088654, 2.0f);
        mem.put_float(0x8c088658, 3.0f);
        mem.put16(kWidth, 1526);
        mem.put16(kHeight, 704);
    }
    void keys(u32 h0, u32 h1, u32 h2, u32 p1 = 0, u32 p2 = 0) {
        mem.put32(kHeld, h0);
        mem.put32(kHeld + 4, h1);
        mem.put32(kHeld + 8, h2);
        mem.put32(kPressed + 4, p1);
        mem.put32(kPressed + 8, p2);
    }
    void display() {
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0880f8));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    // The text calls' (row, format) pairs.
    std::vector<std::pair<u32, u32>> texts() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target == kText) out.push_back({c.stack[1], c.stack[2]});
        return out;
    }
};

TEST_F(StageViewer, PanPageStepsAndClamps) {
    struct Case {
        const char* name;
        u32 h0, h1, h2;
        s16 x, y;
        s16 want_x, want_y;
    };
    const Case cases[] = {
        {"right by the default step", 0, 0, 0x8000, 100, 100, 101, 100},
        {"step 52 wins over all", 0xc0000000, 0x7, 0x20000, 100, 100, 100, 152},
        {"opposite keys cancel", 0x40000000, 0, 0x78000, 100, 100, 100, 100},
        {"clamped at 0", 0x80000000, 0, 0x50000, 5, 5, 0, 0},
        {"clamped at the far edge", 0, 0x4, 0x28000, 880, 220, 886, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.h0, c.h1, c.h2);
        mem.put16(sq::kCameraX, u16(c.x));
        mem.put16(sq::kCameraY, u16(c.y));
        mem.put_float(kZoom, 0.5f);
        display();
        EXPECT_EQ(s16(mem.get16(sq::kCameraX)), c.want_x);
        EXPECT_EQ(s16(mem.get16(sq::kCameraY)), c.want_y);
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(stubs.calls_to(kCamera).size(), 1u);
        EXPECT_EQ(f32_of(mem, kZoom), 0.5f);
    }
}

TEST_F(StageViewer, ZoomLimitsAndNarrowStages) {
    keys(0, 0, 0);
    mem.put_float(kZoom, 2.0f);  // 2000 reaches both limits
    mem.put16(sq::kCameraX, 10);
    mem.put16(sq::kCameraY, 10);
    display();
    EXPECT_EQ(f32_of(mem, kZoom), 1.0f);  // 1526 / 640 = 2, then 704 / 480 = 1 with zoom 2
    mem.put16(kWidth, 600);
    mem.put16(kHeight, 400);
    display();
    EXPECT_EQ(s16(mem.get16(sq::kCameraX)), -40);
    EXPECT_EQ(s16(mem.get16(sq::kCameraY)), -80);
}

TEST_F(StageViewer, LayerFlagPages) {
    mem.put8(kLayerCount, 3);
    mem.put32(kObjectCount, 7);
    for (u32 k = 0; k < 32; ++k) mem.put8(kFlags + k, 0);
    struct Case {
        const char* name;
        u32 h0, p2;
        s8 sel_before, sel_after;
        u32 toggled;  // flag byte offset toggled, or 99
    };
    const Case cases[] = {
        {"up from 0 wraps to the last", 0x20000000, 0x40000, 0, 2, 99},
        {"down from the last wraps to 0", 0x20000000, 0x20000, 2, 0, 99},
        {"left toggles column 0", 0x20000000, 0x10000, 1, 1, 2},
        {"Z and X give column 1", 0x28000000, 0x8000, 1, 1, 3},
        {"left and right cancel", 0x8000000, 0x18000, 1, 1, 99},
        {"a selection past the pairs toggles nothing", 0x20000000, 0x10000, 20, 20, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.h0, 0, 0, 0, c.p2);
        mem.put8(kSelection, u8(c.sel_before));
        const auto before = mem.get_bytes(kFlags, 32);
        display();
        EXPECT_EQ(s8(mem.get8(kSelection)), c.sel_after);
        auto after = mem.get_bytes(kFlags, 32);
        if (c.toggled != 99) {
            EXPECT_EQ(after[c.toggled], before[c.toggled] ^ 1);
            after[c.toggled] = before[c.toggled];
        }
        EXPECT_EQ(after, before);
        const u32 column = (c.h0 & 0x8000000) ? 1 : 0;
        const auto t = texts();
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[0], (std::pair<u32, u32>{4, column ? 0x8c1111e8u : 0x8c1111e0u}));
        for (u32 i = 0; i < 3; ++i) {
            const bool on = mem.get8(kFlags + 2 * i + column) & 1;
            EXPECT_EQ(t[1 + i], (std::pair<u32, u32>{5 + i, on ? 0x8c1111f0u : 0x8c111200u}));
        }
        EXPECT_EQ(t[4], (std::pair<u32, u32>{8, 0x8c111210u}));
        EXPECT_EQ(stubs.calls_to(kText).back().stack[3], 7u);
        const auto colours = stubs.calls_to(kColour);
        ASSERT_EQ(colours.size(), 4u);
        for (u32 i = 0; i < 3; ++i)
            EXPECT_EQ(colours[i].r[0], s32(i) == c.sel_after ? 0xffff0000u : 0xffffffffu);
        EXPECT_EQ(colours[3].r[0], 0xffffffffu);
        EXPECT_TRUE(stubs.calls_to(kCamera).empty());
        mem.put8(kFlags + 2, 0);
        mem.put8(kFlags + 3, 0);
    }
}

TEST_F(StageViewer, CameraVectorPage) {
    mem.put_float(kVector, 10.0f);
    mem.put_float(kVector + 4, 20.0f);
    mem.put_float(kVector + 8, 30.0f);
    mem.put16(sq::kCameraX, u16(-5));
    mem.put16(sq::kCameraY, 7);
    keys(0x40 | 0x40000000, 0, 0x10000 | 0x20000 | 0x4000);  // C, step 8: left, down, page down
    display();
    EXPECT_EQ(f32_of(mem, kVector), 2.0f);
    EXPECT_EQ(f32_of(mem, kVector + 4), 28.0f);
    EXPECT_EQ(f32_of(mem, kVector + 8), 110.0f);
    const auto print = stubs.calls_to(kPrint);
    ASSERT_EQ(print.size(), 1u);
    EXPECT_EQ(print[0].stack[0], 0x8c111224u);
    EXPECT_EQ(print[0].stack[1], 0xfffffffbu);
    EXPECT_EQ(print[0].stack[2], 7u);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], (std::pair<u32, u32>{4, 0x8c11121cu}));
    EXPECT_EQ(t[1].second, print[0].r[0]);  // the buffer as the format
    // Enter pressed and held: the defaults, and the alternative path toggles.
    mem.put8(kAlt, 0);
    keys(0x40, 0x100, 0x8000, 0x100);
    display();
    EXPECT_EQ(f32_of(mem, kVector), 1.0f);
    EXPECT_EQ(f32_of(mem, kVector + 8), 3.0f);
    EXPECT_EQ(mem.get8(kAlt), 1);
}

TEST_F(StageViewer, StepOutlinesTheView) {
    stubs.stub(0x8c0880f8);
    mem.put16(sq::kViewTop, 10);
    mem.put16(sq::kViewTop + 2, 490);
    mem.put16(sq::kViewTop + 4, 20);
    mem.put16(sq::kViewTop + 6, 660);
    mem.put_float(0x8c0880ac, 0.5f);
    std::vector<float> points;
    stubs.stub(kPolyline, {.action = [&](sh4::Ctx& c, Memory& m) {
                               for (u32 k = 0; k < 10; ++k) points.push_back(f32_of(m, c.r[6] + 4 * k));
                               EXPECT_EQ(c.fr[4], 1.0f);
                               EXPECT_EQ(c.fr[5], 0.5f);
                           }});
    ASSERT_TRUE(run(fn_8c088010));
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{0x8c0880f8, kCamera, kPolyline}));
    EXPECT_EQ(stubs.calls[2].r[0], 0x00ff0000u);
    EXPECT_EQ(stubs.calls[2].r[3], 5u);
    EXPECT_EQ(points, (std::vector<float>{20, 10, 20, 490, 660, 490, 660, 10, 20, 10}));
}

TEST_F(StageViewer, TeardownReleasesInOrder) {
    const u32 order[] = {0x8c079850, 0x8c0a0906, 0x8c0a2038, 0x8c0a9c54, 0x8c060e54, 0x8c08900c};
    for (u32 t : order) stubs.stub(t);
    ASSERT_TRUE(run(fn_8c0880b8));
    ASSERT_EQ(stubs.calls.size(), 6u);
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(stubs.calls[k].target, order[k]);
}

}  // namespace
}  // namespace orvex::gen::test
