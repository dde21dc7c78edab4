// Sprite lines: the begin's list and header, each segment's sprite corners from the half-width,
// the polyline and point-pair entries, degenerate segments, and the end's commit.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/sprite_lines.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace th = ta_header;

constexpr u32 kPositions = 0x8c300000, kOpaque = 0x8c310000, kTranslucent = 0x8c320000;
constexpr u32 kPoints = 0x8c330000, kOpen = 0x8c13da38, kHalfWidth = 0x8c13dabc;
constexpr u32 kControl = 0xe1000000;  // the image's vertex control word, as the test places it

class SpriteLines : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c023f88u, 0x8c023dd8u, 0x8c023e48u, 0x8c023f3eu, 0x8c0147b4u}) stubs.allow(a);
        mem.put32(0x8c014864, kControl);
        layout();
    }
    void layout() {
        mem.put32(th::kWritePositionPtr, kPositions);
        mem.record(kPositions).word(0, kOpaque).word(8, kTranslucent);
        mem.put32(rc::kCurrent, rc::record(0));
        mem.record(rc::record(0)).word(rc::kPcw, 0).word(rc::kIspTsp, 0x44).word(rc::kTsp, 0);
        mem.put32(th::kRenderFlags, 0);
        for (u32 i = 0; i < 0x200; i += 4) mem.put32(kOpaque + i, 0xcdcdcdcd);
    }
    void begin(u32 colour, u32 list, float half) {
        fill_registers();
        ctx.r[4] = colour, ctx.r[5] = list;
        ctx.fr[4] = half;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c014888));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    void segments(sh4::GuestFn fn, const std::vector<float>& xy, u32 count, float z) {
        for (u32 i = 0; i < xy.size(); ++i) mem.put32(kPoints + 4 * i, fpu::bits(xy[i]));
        fill_registers();
        ctx.r[4] = kPoints, ctx.r[5] = count;
        ctx.fr[4] = z;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.fpscr, before.fpscr);
    }
    float at(u32 a) const { return fpu::from_bits(mem.get32(a)); }
};

TEST_F(SpriteLines, BeginChoosesTheList) {
    struct Case {
        u32 list;
        u32 base, pcw;
    };
    const Case cases[] = {{0, kOpaque, 0xa0800000}, {2, kTranslucent, 0xa2800000}, {u32(-1), kTranslucent, 0xa2800000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        layout();
        begin(0xff112233, c.list, 1.5f);
        EXPECT_EQ(mem.get32(kOpen), c.base + 32);
        EXPECT_EQ(at(kHalfWidth), 1.5f);
        EXPECT_EQ(mem.get32(c.base), c.pcw);
        EXPECT_EQ(mem.get32(c.base + 16), 0xff112233u);
        EXPECT_EQ(mem.get32(rc::record(0) + rc::kModeWord), c.list == 0 ? 0x00080000u : 0x02100000u);
    }
    // Begin and end with no segment: the header only.
    layout();
    begin(0xff000000, 0, 1);
    ASSERT_TRUE(run(fn_8c0148ca));
    EXPECT_EQ(mem.get32(kPositions), kOpaque + 32);
}

TEST_F(SpriteLines, SegmentCorners) {
    begin(0xff000000, 0, 2.0f);
    // A horizontal segment (4 long) and a vertical one (3 long) as a polyline of three points.
    segments(fn_8c01486c, {10, 20, 14, 20, 14, 23}, 3, 0.5f);
    EXPECT_EQ(mem.get32(kOpen), kOpaque + 32 + 128);
    struct Corners {
        float ax, ay, bx, by, cx, cy, dx, dy;
    };
    const Corners want[] = {
        {10, 18, 14, 18, 14, 22, 10, 22},  // nx = 2, ny = 0
        {16, 20, 16, 23, 12, 23, 12, 20},  // nx = 0, ny = 2
    };
    for (u32 s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const u32 b = kOpaque + 32 + 64 * s;
        const Corners& w = want[s];
        EXPECT_EQ(mem.get32(b), kControl);
        const float words[11] = {w.ax, w.ay, 0.5f, w.bx, w.by, 0.5f, w.cx, w.cy, 0.5f, w.dx, w.dy};
        for (u32 k = 0; k < 11; ++k) EXPECT_EQ(at(b + 4 + 4 * k), words[k]) << k;
        for (u32 off = 48; off < 64; off += 4) EXPECT_EQ(mem.get32(b + off), 0xcdcdcdcdu) << off;
    }
}

TEST_F(SpriteLines, EntryCountsAndDegenerateSegments) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 points, sprites;
    };
    const Case cases[] = {
        {"two-point polyline", fn_8c01486c, 2, 1},
        {"five-point polyline", fn_8c01486c, 5, 4},
        {"five points in pairs", fn_8c014878, 5, 2},
        {"four points in pairs", fn_8c014878, 4, 2},
    };
    std::vector<float> xy;
    for (u32 i = 0; i < 5; ++i) xy.insert(xy.end(), {float(i), float(i * i)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout();
        begin(0xff000000, 0, 1);
        segments(c.fn, xy, c.points, 0);
        EXPECT_EQ(mem.get32(kOpen), kOpaque + 32 + 64 * c.sprites);
    }
    // Coinciding ends: the corner coordinates are NaN, the depths are kept.
    layout();
    begin(0xff000000, 0, 1);
    segments(fn_8c01486c, {5, 5, 5, 5}, 2, 0.25f);
    const u32 b = kOpaque + 32;
    for (u32 off : {4u, 8u, 16u, 20u, 28u, 32u, 40u, 44u}) EXPECT_TRUE(std::isnan(at(b + off))) << off;
    for (u32 off : {12u, 24u, 36u}) EXPECT_EQ(at(b + off), 0.25f) << off;
}

}  // namespace
}  // namespace orvex::gen::test
