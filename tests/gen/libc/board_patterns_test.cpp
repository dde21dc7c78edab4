// The display test pictures at both board classes, with the picture constants placed by the
// test and every strip and line captured from the drawing service stubs.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_patterns.h"
#include "tests/gen/libc/libc_fixture.h"

namespace orvex::gen::test {
namespace {

namespace P = test_patterns;
enum : u32 {
    kBackground = 0x8c010978, kTextList = 0x8c0f9398, kMenuInput = 0x8c0f97b4,
    kBoardClass = 0x8c0f6548, kStripBegin = 0x8c014cd8, kStripVertices = 0x8c014d2c,
    kStripEnd = 0x8c014d06, kLineBegin = 0x8c014888, kLineDraw = 0x8c014878, kLineEnd = 0x8c0148ca,
};

struct Line {
    u32 colour;
    float half, x0, y0, x1, y1, depth;
};
struct Vertex {
    float x, y, z;
    u32 colour;
};

class Patterns : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        for (u32 a : {kBackground, kTextList, kStripBegin, kStripEnd, kLineEnd}) stubs.stub(a, returns(0));
        StubResult begin, draw, strip;
        begin.action = [this](sh4::Ctx& c, Memory&) {
            EXPECT_EQ(c.r[5], 0u);
            lines.push_back({c.r[4], c.fr[4], 0, 0, 0, 0, 0});
        };
        draw.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[5], 2u);
            Line& l = lines.back();
            l.x0 = m_float(m, c.r[4]);
            l.y0 = m_float(m, c.r[4] + 4);
            l.x1 = m_float(m, c.r[4] + 8);
            l.y1 = m_float(m, c.r[4] + 12);
            l.depth = c.fr[4];
        };
        strip.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[5], 4u);
            std::vector<Vertex> cell;
            for (u32 k = 0; k < 4; ++k)
                cell.push_back({m_float(m, c.r[4] + 16 * k), m_float(m, c.r[4] + 16 * k + 4),
                                m_float(m, c.r[4] + 16 * k + 8), m.read32(c.r[4] + 16 * k + 12)});
            cells.push_back(cell);
        };
        stubs.stub(kLineBegin, begin);
        stubs.stub(kLineDraw, draw);
        stubs.stub(kStripVertices, strip);
        stubs.stub(kMenuInput, returns(0));
        const std::pair<u32, float> constants[] = {
            {P::kK1, 40.0f}, {P::kK2, 64.0f}, {P::kK3, 0.5f}, {P::kK4, 0.25f}, {P::kK5, 0.75f},
            {P::kK6, 1.25f}, {P::kKA, 100.0f}, {P::kKB, 100.0f}, {P::kKC, 220.0f}, {P::kKD, 140.0f},
            {P::kK7, 2.0f}, {P::kK8, 3.0f}, {P::kK9, 4.0f}, {P::kK10, 5.0f}};
        for (auto [a, v] : constants) mem.put_float(a, v);
        mem.put_words(P::kScaleSteps, {0x00110000, 0x00001100, 0x00000011, 0x00111111});
        const float corners[8] = {0, 0, 6, 0, 0, 12, 6, 12};
        for (u32 i = 0; i < 8; ++i) mem.put_float(P::kScaleCorners + 4 * i, corners[i]);
    }
    static float m_float(Memory& m, u32 a) {
        const u32 v = m.read32(a);
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    s32 frame(GuestFn fn, u32 board_class) {
        lines.clear();
        cells.clear();
        stubs.stub(kBoardClass, returns(board_class));
        EXPECT_TRUE(run(fn));
        return s32(ctx.r[0]);
    }
    std::vector<Line> lines;
    std::vector<std::vector<Vertex>> cells;
};

TEST_F(Patterns, ColourScale) {
    EXPECT_EQ(frame(fn_8c103abc, 2), 1);
    ASSERT_EQ(cells.size(), 64u);
    EXPECT_TRUE(lines.empty());
    // Row 1, column 3: Y = 2 (16 + 40), X = 2 (24 + 64); corners scaled by the class.
    const auto& cell = cells[16 + 3];
    EXPECT_EQ(cell[0].x, 176.0f);
    EXPECT_EQ(cell[0].y, 112.0f);
    EXPECT_EQ(cell[3].x, 176.0f + 12.0f);
    EXPECT_EQ(cell[3].y, 112.0f + 24.0f);
    EXPECT_EQ(cell[2].z, 1.0f);
    for (const Vertex& v : cell) EXPECT_EQ(v.colour, 0xff000000u | (3 * 0x1100));
    EXPECT_EQ(cells[0][0].colour, 0xff000000u);
    EXPECT_EQ(cells[63][0].colour, 0xff000000u | (15 * 0x111111));
    EXPECT_EQ(stubs.calls_to(kStripBegin)[0].r[0], 0u);
    stubs.stub(kMenuInput, returns(2));
    EXPECT_EQ(frame(fn_8c103abc, 1), 0);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Patterns, GridAtBothClasses) {
    for (u32 c : {1u, 2u}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(frame(fn_8c103cf8, c), 1);
        ASSERT_EQ(lines.size(), c == 1 ? 619u : 883u);
        ASSERT_EQ(cells.size(), 1u);
        // Fine lines: 320, x up to 638 + offset, between 96c and 144c.
        const Line& fine = lines[319];
        EXPECT_EQ(fine.x0, 638.0f + (c == 2 ? 0.5f : 0.25f));
        EXPECT_EQ(fine.y0, 96.0f * c);
        EXPECT_EQ(fine.y1, 144.0f * c);
        EXPECT_EQ(fine.half, 0.25f);
        EXPECT_EQ(fine.colour, 0xfff0f0f0u);
        EXPECT_EQ(fine.depth, 1.0f);
        // Vertical grid: 20 plus the last at 320c - 1.
        EXPECT_EQ(lines[320 + 19].x0, 16.0f * c * 19 + 0.75f);
        EXPECT_EQ(lines[320 + 20].x0, 320.0f * c - 1 + 0.75f);
        EXPECT_EQ(lines[320 + 20].y1, 240.0f * c);
        // Horizontal grid: rows 7 and 8 are skipped.
        std::vector<float> ys;
        for (u32 k = 0; k < 14; ++k) ys.push_back(lines[341 + k].y0);
        EXPECT_EQ(ys[6], 16.0f * c * 6 + 1.25f);
        EXPECT_EQ(ys[7], 16.0f * c * 9 + 1.25f);
        EXPECT_EQ(ys[13], 240.0f * c - 2);
        // Rectangle.
        EXPECT_EQ(cells[0][0].x, 100.0f * c);
        EXPECT_EQ(cells[0][1].x, 220.0f * c);
        EXPECT_EQ(cells[0][2].y, 140.0f * c);
        EXPECT_EQ(cells[0][3].colour, 0xffffffffu);
        // Rulers: ticks every 4 pixels, top then bottom.
        const u32 h = 355;
        EXPECT_EQ(lines[h].colour, 0xfff00000u);
        EXPECT_EQ(lines[h].x0, 8.0f * c);
        EXPECT_EQ(lines[h].x1, 8.0f * c + 1);
        EXPECT_EQ(lines[h].y0, 8.0f * c + 2.0f);
        EXPECT_EQ(lines[h + 1].y0, 232.0f * c + 3.0f);
        const u32 ticks_h = 76 * c, ticks_v = 56 * c;
        EXPECT_EQ(lines[h + 2 * ticks_h - 2].x0, 8.0f * c + 4 * (ticks_h - 1));
        const u32 v = h + 2 * ticks_h;
        EXPECT_EQ(lines[v].y0, 8.0f * c);
        EXPECT_EQ(lines[v].x0, 8.0f * c + 4.0f);
        EXPECT_EQ(lines[v + 1].x0, 312.0f * c + 5.0f);
        EXPECT_EQ(lines[v].half, 5.0f);
        EXPECT_EQ(lines.back().y0, 8.0f * c + 4 * (ticks_v - 1));
    }
}

}  // namespace
}  // namespace orvex::gen::test
