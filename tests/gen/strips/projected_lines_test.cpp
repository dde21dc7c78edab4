// Projected sprite lines: the projection records and the running count, the batched path
// against the single-segment writer, dropped, cut and uncut segments by depth, and the pairs
// entry, with XMTRX the identity so that a point at z lies at depth -z.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/projected_lines.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace th = ta_header;

constexpr u32 kPoints = 0x8c330000, kScratch = 0x8c340000, kList = 0x8c350000;
constexpr u32 kOpen = 0x8c13da38, kHalfWidth = 0x8c13dabc;
constexpr u32 kControl = 0xe1000000;  // the image's vertex control word, as the test places it

class ProjectedLines : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0148f4u, 0x8c01496cu, 0x8c014a28u, 0x8c014af8u}) stubs.allow(a);
        mem.put32(0x8c014a20, kControl);
        const float view[6] = {2, -2, 320, 240, 0.5f, -0.5f};
        for (u32 k = 0; k < 6; ++k) mem.put32(th::kViewBlock + 4 * k, fpu::bits(view[k]));
        mem.put32(th::kPointScratch, kScratch);
        mem.put32(kHalfWidth, fpu::bits(1.0f));
        ctx.xf[0] = ctx.xf[5] = ctx.xf[10] = ctx.xf[15] = 1.0f;
        reset_list();
    }
    void reset_list() {
        mem.put32(kOpen, kList);
        for (u32 i = 0; i < 0x400; i += 4) mem.put32(kList + i, 0xcdcdcdcd);
    }
    void points(const std::vector<std::array<float, 3>>& p) {
        for (u32 i = 0; i < p.size(); ++i)
            mem.record(kPoints + 12 * i).real(0, p[i][0]).real(4, p[i][1]).real(8, p[i][2]);
    }
    void call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fpscr, before.fpscr);
    }
    std::vector<u32> list_words(u32 sprites) const {
        std::vector<u32> out;
        for (u32 i = 0; i < 64 * sprites; i += 4) out.push_back(mem.get32(kList + i));
        return out;
    }
    float at(u32 a) const { return fpu::from_bits(mem.get32(a)); }
};

TEST_F(ProjectedLines, ProjectionRecordsAndCount) {
    points({{1, 2, -2}, {0, 0, -1}, {3, 4, -4}});
    mem.put32(kScratch + 48, 0x77);
    call(fn_8c0148f4, kPoints, kScratch, 3);
    EXPECT_EQ(ctx.r[0], 1u);  // depth exactly 1 is not in front
    const float want[3][4] = {{1 * 2 * 0.5f + 320, 2 * -2 * 0.5f + 240, 2, 0.5f},
                              {320, 240, 1, 1},
                              {3 * 2 * 0.25f + 320, 4 * -2 * 0.25f + 240, 4, 0.25f}};
    for (u32 i = 0; i < 3; ++i)
        for (u32 k = 0; k < 4; ++k) EXPECT_EQ(at(kScratch + 16 * i + 4 * k), want[i][k]) << i << " " << k;
    // An odd count leaves the running count of earlier points not in front past the records.
    EXPECT_EQ(mem.get32(kScratch + 48), 1u);
}

TEST_F(ProjectedLines, BatchedPathMatchesTheSingleWriter) {
    points({{1, 2, -2}, {5, -3, -3}, {-4, 1, -5}, {2, 2, -8}});
    call(fn_8c014c2c, kPoints, 4);
    EXPECT_EQ(mem.get32(kOpen), kList + 3 * 64);
    const std::vector<u32> batched = list_words(3);
    EXPECT_EQ(batched[0], kControl);
    reset_list();
    for (u32 i = 0; i < 3; ++i) call(fn_8c014a28, kScratch + 16 * i);
    EXPECT_EQ(list_words(3), batched);
    EXPECT_EQ(mem.get32(kList + 48), 0xcdcdcdcdu);
}

TEST_F(ProjectedLines, DepthDecidesPerSegment) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<std::array<float, 3>> pts;
        std::vector<u32> controls;  // per sprite written
    };
    const Case cases[] = {
        {"no point in front", fn_8c014c2c, {{0, 0, -0.5f}, {1, 1, -0.25f}}, {}},
        {"inner point behind: two cut segments", fn_8c014c2c, {{0, 0, -4}, {1, 1, -0.5f}, {2, 0, -4}},
         {0xf0000000, 0xf0000000}},
        {"two behind inside a drawn polyline", fn_8c014c2c,
         {{0, 0, -4}, {1, 1, -4}, {2, 0, -0.5f}, {3, 0, -0.5f}, {4, 0, -4}},
         {kControl, 0xf0000000, 0xf0000000}},
        {"depth exactly 1 is drawn uncut", fn_8c014c2c, {{0, 0, -1}, {1, 1, -4}}, {kControl}},
        {"pairs with an odd count", fn_8c014c72, {{0, 0, -4}, {1, 1, -4}, {2, 0, -4}, {3, 3, -4}, {9, 9, -0.5f}},
         {kControl, kControl}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_list();
        points(c.pts);
        call(c.fn, kPoints, u32(c.pts.size()));
        EXPECT_EQ(mem.get32(kOpen), kList + 64 * u32(c.controls.size()));
        for (u32 s = 0; s < c.controls.size(); ++s) EXPECT_EQ(mem.get32(kList + 64 * s), c.controls[s]) << s;
    }
    // The cut ends of the inner-point case lie on the depth-1 plane with depth word 1.0.
    reset_list();
    points({{0, 0, -4}, {1, 1, -0.5f}, {2, 0, -4}});
    call(fn_8c014c2c, kPoints, 3);
    EXPECT_EQ(at(kList + 12), 0.25f);       // A: the far end keeps its q
    EXPECT_EQ(at(kList + 24), 1.0f);        // B: cut
    EXPECT_EQ(at(kList + 64 + 12), 1.0f);   // the second segment's A is the cut end
    EXPECT_EQ(at(kList + 64 + 24), 0.25f);
    EXPECT_EQ(stubs.calls.size(), 0u);
}

TEST_F(ProjectedLines, CutMovesTheNearerEnd) {
    // A at depth 4, B at depth 0.5 on the view axis plus an x offset: the cut end lies at
    // t = (1 - 0.5) / (4 - 0.5) of the way from B to A.
    mem.record(kScratch).real(0, 330).real(4, 240).real(8, 4).real(12, 0.25f);
    mem.record(kScratch + 16).real(0, 320).real(4, 240).real(8, 0.5f).real(12, 2);
    call(fn_8c014af8, kScratch);
    const float ax = ((330.0f - 320) * 4) * 0.5f;  // A's view x
    const float t = (1.0f - 0.5f) / (4.0f - 0.5f);
    const float bx = std::fmaf(t, ax - 0.0f, 0.0f);
    const float xa = std::fmaf(2, ax * 0.25f, 320), xb = std::fmaf(2, bx * 1.0f, 320);
    EXPECT_EQ(mem.get32(kList), 0xf0000000u);
    EXPECT_EQ(at(kList + 12), 0.25f);
    EXPECT_EQ(at(kList + 24), 1.0f);
    // Horizontal segment: nx = h, ny = 0, so A.x and B.x are the projected ends.
    EXPECT_EQ(at(kList + 4), xa);
    EXPECT_EQ(at(kList + 16), xb);
    EXPECT_EQ(at(kList + 8), 240.0f + 1.0f * (xb > xa ? -1 : 1));
    EXPECT_EQ(mem.get32(kOpen), kList + 64);
}

}  // namespace
}  // namespace orvex::gen::test
