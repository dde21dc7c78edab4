// The actor debug overlay: its frame and exit, the collision-box outlines (selection, colours,
// centre and edge rounding), the position crosses and facing arrows, and the layer boxes.
#include <gtest/gtest.h>

#include <utility>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/tavun_part_08/actor_debug_overlay.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using fpu::bits;
using Points = std::vector<std::pair<float, float>>;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kFrame = 0x8c7f0000 - 188;  // the fixture's stack top less the frame
constexpr u32 kMovmem = 0x8c0fc4f4;
constexpr u32 kDepth = 0x8c08d452;
constexpr u32 kPolyline = 0x8c093654;
constexpr u32 kSegments = 0x8c0934ae;
constexpr u32 kColourStrip = 0x8c0937f8;
constexpr u32 kWord0 = 0x8c35ab38, kWord1 = 0x8c35ab3c;
constexpr u32 kSideColours = 0x8c111334;
constexpr u32 kBoxColours = 0x8c12abec;

u32 box(u32 i) { return kActor + actor::kCollisionBoxes + 10 * i; }
u32 layer(u32 k) { return kActor + actor::kSpriteLayers + 40 * k; }

struct Shape {
    u32 routine, colour, list, count;
    float half_width, z;
    Points points;
};

class DebugOverlay : public GuestTest {
protected:
    std::vector<Shape> shapes;
    std::vector<std::vector<u32>> quads;  // each colour strip's 16 words at call time
    u32 depth_calls = 0;

    void SetUp() override {
        GuestTest::SetUp();
        StubResult copy;
        copy.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 k = 0; k < c.r[0]; k += 4) m.write32_at(0, c.r[1] + k, m.read32(c.r[2] + k));
        };
        stubs.stub(kMovmem, copy);
        StubResult depth;
        depth.action = [this](sh4::Ctx& c, Memory&) { c.fr[0] = float(++depth_calls); };
        stubs.stub(kDepth, depth);
        for (u32 routine : {kPolyline, kSegments}) {
            StubResult line;
            line.action = [this, routine](sh4::Ctx& c, Memory& m) {
                Shape s{routine, c.r[4], c.r[5], c.r[7], c.fr[4], c.fr[5], {}};
                for (u32 k = 0; k < c.r[7]; ++k)
                    s.points.emplace_back(fpu::from_bits(m.read32(c.r[6] + 8 * k)),
                                          fpu::from_bits(m.read32(c.r[6] + 8 * k + 4)));
                shapes.push_back(s);
            };
            stubs.stub(routine, line);
        }
        StubResult strip;
        strip.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[5], 4u);
            EXPECT_EQ(c.r[6], 1u);
            std::vector<u32> q;
            for (u32 k = 0; k < 16; ++k) q.push_back(m.read32(c.r[4] + 4 * k));
            quads.push_back(q);
        };
        stubs.stub(kColourStrip, strip);
        mem.put_words(kSideColours, {0x40ff0000, 0x400000ff, 0x4000ff00, 0x40ffffff});
        mem.put_words(kBoxColours, {0x00000011, 0x00000022, 0x00000033, 0x00000044});
        mem.put_float(0x8c0919b0, 12.0f);
        mem.put_float(0x8c091a68, 10.0f);
        mem.put16(kActor + actor::kX, 100);
        mem.put16(kActor + actor::kY, 50);
        mem.put_float(kActor + actor::kScaleX, 1.0f);
        mem.put_float(kActor + actor::kScaleY, 1.0f);
        debug(0, 0);
    }
    void debug(u32 word0, u32 word1) {
        mem.put32(kWord0, word0);
        mem.put32(kWord1, word1);
    }
    void draw() {
        shapes.clear();
        quads.clear();
        depth_calls = 0;
        fill_registers();
        ctx.r[4] = kActor;
        ctx.fr[4] = 3.25f;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c090758));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

TEST_F(DebugOverlay, FrameAndExitWithEverythingOff) {
    draw();
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& copy = stubs.calls[0];
    EXPECT_EQ(copy.target, kMovmem);
    EXPECT_EQ(copy.pr, 0x8c090770u);
    EXPECT_EQ(mem.get32(kFrame + 176), kActor);
    EXPECT_EQ(mem.get32(kFrame + 172), bits(3.25f));
    EXPECT_EQ(mem.get32(kFrame + 184), ctx.r[8]);
    EXPECT_EQ(mem.get32(kFrame + 180), kCallerPr);
    EXPECT_EQ(mem.get32(kFrame + 12 + 12), 0x40ffffffu);
    EXPECT_EQ(depth_calls, 0u);
    for (const StoreRecord& s : mem.stores)
        if (s.pc != 0) EXPECT_EQ(s.pc, 0x8c090758u);  // pc 0: the copy stub's own stores
}

TEST_F(DebugOverlay, BoxSelectionAndColours) {
    struct Case {
        u8 mask;
        std::vector<u32> colours;
    };
    for (u32 i = 0; i < 4; ++i) mem.put8(box(i) + 4, u8(3 - i));  // kinds 3, 2, 1, 0
    const Case cases[] = {
        {0x00, {0x00ffffff}},
        {0xff, {0x44, 0x33, 0x22, 0x11, 0x00ffff00, 0x00ffff00, 0x00ffffff}},
        {0x12, {0x33, 0x00ffff00, 0x00ffffff}},
        {0xc0, {0x00ffffff}},
    };
    debug(0x800, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mask));
        mem.put8(kActor + actor::kBoxDrawMask, c.mask);
        draw();
        std::vector<u32> colours;
        for (const Shape& s : shapes) {
            colours.push_back(s.colour);
            EXPECT_EQ(s.routine, kPolyline);
            EXPECT_EQ(s.list, 0u);
            EXPECT_EQ(s.count, 5u);
            EXPECT_EQ(s.half_width, 1.0f);
        }
        EXPECT_EQ(colours, c.colours);
        EXPECT_EQ(depth_calls, c.colours.size());
        for (u32 k = 0; k < shapes.size(); ++k) EXPECT_EQ(shapes[k].z, float(k + 1));
    }
}

TEST_F(DebugOverlay, BoxCentreTruncatesEdgesKeepFractions) {
    struct Case {
        const char* name;
        s16 x, offset_x;
        u8 facing, half_width;
        float scale;
        float left, right;
    };
    const Case cases[] = {
        {"added", 100, 3, 2, 4, 0.5f, 99.0f, 103.0f},
        {"subtracted", 100, 3, 0, 4, 0.5f, 96.0f, 100.0f},
        {"half extents keep fractions", 100, 3, 2, 3, 0.5f, 99.5f, 102.5f},
        {"toward zero below zero", 0, -3, 2, 2, 0.5f, -2.0f, 0.0f},
    };
    debug(0x800, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kActor + actor::kX, u16(c.x));
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put_float(kActor + actor::kScaleX, c.scale);
        mem.put16(box(6), u16(c.offset_x));
        mem.put16(box(6) + 2, 4);
        mem.put8(box(6) + 7, c.half_width);
        mem.put8(box(6) + 8, 2);
        draw();
        ASSERT_EQ(shapes.size(), 1u);
        const float top = c.facing & 1 ? 54 - 2 : 46 - 2, bottom = top + 4;
        EXPECT_EQ(shapes[0].points, (Points{{c.left, top}, {c.left, bottom}, {c.right, bottom}, {c.right, top},
                                            {c.left, top}}));
    }
}

TEST_F(DebugOverlay, MarkersAndArrows) {
    struct Case {
        const char* name;
        s16 x;
        s32 dx, dy;
        u8 facing;
        u32 descriptor;
        std::vector<std::pair<u32, Points>> shapes;  // colour, points
    };
    const Points red_cross{{92, 50}, {108, 50}, {100, 42}, {100, 58}};
    const Case cases[] = {
        {"offset point subtracted", 100, 20, 30, 0, 0x100,
         {{0x0000ff00, {{72, 20}, {88, 20}, {80, 12}, {80, 28}}},
          {0x00ff0000, red_cross},
          {0x00ff0000, {{92, 58}, {92, 42}, {84, 50}, {92, 58}}},
          {0x00ff0000, {{92, 42}, {108, 42}, {100, 34}, {92, 42}}}}},
        {"facing 3 arrows", 100, 0, 0, 3, 0x1000000,
         {{0x00ff0000, red_cross},
          {0x00ff0000, {{108, 58}, {108, 42}, {116, 50}, {108, 58}}},
          {0x00ff0000, {{92, 58}, {108, 58}, {100, 66}, {92, 58}}}}},
        {"no arrows for other classes", 100, 0, 4, 2, 0x4000,
         {{0x0000ff00, {{92, 46}, {108, 46}, {100, 38}, {100, 54}}}, {0x00ff0000, red_cross}}},
        {"offset point wraps to 16 bits", 30000, 10000, 0, 2, 0,
         {{0x0000ff00, {{-25544, 50}, {-25528, 50}, {-25536, 42}, {-25536, 58}}},
          {0x00ff0000, {{29992, 50}, {30008, 50}, {30000, 42}, {30000, 58}}}}},
    };
    debug(0x400, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kActor + actor::kX, u16(c.x));
        mem.put32(kActor + actor::kAnchorOffsetX, u32(c.dx));
        mem.put32(kActor + actor::kAnchorOffsetY, u32(c.dy));
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        draw();
        ASSERT_EQ(shapes.size(), c.shapes.size());
        for (u32 k = 0; k < shapes.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shapes[k].colour, c.shapes[k].first);
            EXPECT_EQ(shapes[k].points, c.shapes[k].second);
            EXPECT_EQ(shapes[k].count, 4u);
            EXPECT_EQ(shapes[k].routine, shapes[k].points[3] == shapes[k].points[0] ? kPolyline : kSegments);
            EXPECT_EQ(shapes[k].z, float(k + 1));
        }
        EXPECT_EQ(depth_calls, c.shapes.size());
        EXPECT_EQ(s16(mem.get16(kFrame + 130)), c.x);
    }
}

TEST_F(DebugOverlay, LayerBoxes) {
    struct Case {
        const char* name;
        u32 word0;
        u8 facing;
        u8 active[2];
        u32 side;
        std::vector<Points> corners;
    };
    const Case cases[] = {
        {"facing 0", 0, 0, {1, 0}, 0, {{{110, 70}, {110, 100}, {126, 70}, {126, 100}}}},
        {"facing 3", 0, 3, {1, 0}, 1, {{{90, 30}, {90, -6}, {74, 30}, {74, -6}}}},
        {"second layer only, side 3", 0, 0, {0, 1}, 3, {{{101, 52}, {101, 72}, {109, 52}, {109, 72}}}},
        {"neither layer", 0, 0, {0, 0}, 0, {}},
        {"after the markers", 0x400, 0, {1, 0}, 2, {{{110, 70}, {110, 100}, {126, 70}, {126, 100}}}},
    };
    mem.put16(layer(0) + 12, 10);
    mem.put16(layer(0) + 14, 20);
    mem.put8(layer(0) + 22, 2);
    mem.put8(layer(0) + 23, 3);
    mem.put16(layer(1) + 12, 1);
    mem.put16(layer(1) + 14, 2);
    mem.put8(layer(1) + 22, 1);
    mem.put8(layer(1) + 23, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        debug(c.word0, 2);
        mem.put16(kFrame + 130, 0x7777);  // stale anchors from an earlier call
        mem.put16(kFrame + 128, 0x7777);
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put32(kActor + actor::kDescriptor, c.side << 2);
        mem.put8(layer(0) + 17, c.active[0]);
        mem.put8(layer(1) + 17, c.active[1]);
        draw();
        ASSERT_EQ(quads.size(), c.corners.size());
        const u32 shapes_before = c.word0 ? 1 : 0;  // the position cross
        for (u32 q = 0; q < quads.size(); ++q) {
            for (u32 k = 0; k < 4; ++k) {
                EXPECT_EQ(fpu::from_bits(quads[q][4 * k]), c.corners[q][k].first);
                EXPECT_EQ(fpu::from_bits(quads[q][4 * k + 1]), c.corners[q][k].second);
                EXPECT_EQ(fpu::from_bits(quads[q][4 * k + 2]), float(shapes_before + q + 1));
                EXPECT_EQ(quads[q][4 * k + 3], mem.get32(kSideColours + 4 * c.side));
            }
        }
        EXPECT_EQ(depth_calls, shapes_before + c.corners.size());
    }
}

}  // namespace
}  // namespace orvex::gen::test
