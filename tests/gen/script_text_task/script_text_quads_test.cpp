// The scripted text's glyph quad and the textured rectangle: the vertices each builds from the
// record, the glyph table and the program-image constants, the jitter and its truncation, the
// per-vertex transform calls and the strip, with a transform stub that scales like the real one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/script_text.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/script_text_quads.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;
namespace st = script_text;

constexpr u32 kSetSelect = 0x8c01306a, kBind = 0x8c01307c, kFilter = 0x8c010516;
constexpr u32 kPush = 0x8c0131b8, kPop = 0x8c013188;
constexpr u32 kReset = 0x8c013454, kScale = 0x8c01334c, kTransform = 0x8c0131f0;
constexpr u32 kBegin = 0x8c015630, kWriter = 0x8c015684, kEnd = 0x8c01565e;
constexpr u32 kRand = 0x8c0fc8b8, kTrunc = 0x8c0134d0;

constexpr u32 kTask = 0x8c2f0000;
constexpr u32 kWork = 0x8c300000;
constexpr u32 kGlyphs = 0x8c310000;

struct Vertex {
    float x, y, z, u, v;
    u32 colour;
};

class ScriptTextQuads : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kWork);
        for (u32 off = 0; off < st::kRecordSize; off += 4) mem.put32(kWork + off, 0);
        mem.put32(kGlyphTable, kGlyphs);
        put_float(kGlyphDepth, 0.25f);
        put_float(0x8c0c8090, 256.0f);  // K1
        put_float(0x8c0c818c, 128.0f);  // K2
        mem.put32(kTextStripKind, 7);
        mem.put32(kTextColour, 0xff112233);
        for (u32 i = 0; i < 8; ++i) mem.put32(0x8c12ef70 + 4 * i, 0xff000000 | i);
        const float jitter[4] = {0.5f, -0.5f, 1.25f, -2.0f};
        for (u32 i = 0; i < 4; ++i) put_float(0x8c12efa0 + 4 * i, jitter[i]);
        for (u32 t : {kSetSelect, kBind, kFilter, kPush, kPop, kReset, kBegin, kEnd}) stubs.stub(t, {});
        // The cut toward zero, sign kept (-0.5 gives -0.0).
        StubResult trunc;
        trunc.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::trunc(c.fr[4]); };
        stubs.stub(kTrunc, trunc);
        // The scale: remember the factors; the transform: scale the point by them.
        StubResult scale;
        scale.action = [this](sh4::Ctx& c, Memory&) { factors_ = {c.fr[4], c.fr[5], c.fr[6]}; };
        stubs.stub(kScale, scale);
        StubResult transform;
        transform.action = [this](sh4::Ctx& c, Memory&) {
            inputs.push_back({get_float(c.r[5]), get_float(c.r[5] + 4)});
            for (u32 k = 0; k < 3; ++k)
                put_float(c.r[6] + 4 * k, fpu::from_bits(mem.get32(c.r[5] + 4 * k)) * factors_[k]);
            put_float(c.r[6] + 12, 1.0f);
        };
        stubs.stub(kTransform, transform);
        StubResult writer;
        writer.action = [this](sh4::Ctx& c, Memory&) {
            for (u32 n = 0; n < 4; ++n) {
                const u32 a = c.r[4] + 24 * n;
                written[n] = {get_float(a), get_float(a + 4), get_float(a + 8), get_float(a + 12),
                              get_float(a + 16), mem.get32(a + 20)};
            }
        };
        stubs.stub(kWriter, writer);
    }
    // r8-r15 and pr as the caller left them (the float argument registers change).
    void expect_saved(const sh4::Ctx& before) const {
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    void put_float(u32 a, float v) { mem.put32(a, fpu::bits(v)); }
    float get_float(u32 a) const { return fpu::from_bits(mem.get32(a)); }
    void glyph(u32 code, s16 u, s16 v, s16 width) {
        mem.put16(kGlyphs + 6 * code, u16(u));
        mem.put16(kGlyphs + 6 * code + 2, u16(v));
        mem.put16(kGlyphs + 6 * code + 4, u16(width));
    }
    void slot(u32 i, u16 code, s16 x, s16 y, u8 colour, u8 style, float scale) {
        const u32 s = kWork + st::kSlots + st::kSlotSize * i;
        mem.put16(s + st::kSlotCode, code);
        mem.put16(s + st::kSlotX, u16(x));
        mem.put16(s + st::kSlotY, u16(y));
        mem.put8(s + st::kSlotColour, colour);
        mem.put8(s + st::kSlotStyle, style);
        put_float(s + st::kSlotScale, scale);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void go(sh4::GuestFn fn) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        ctx.r[5] = 2;
    }
    std::array<float, 3> factors_{};
    std::array<Vertex, 4> written{};
    std::vector<std::array<float, 2>> inputs;  // x and y of each transformed point
};

TEST_F(ScriptTextQuads, GlyphQuadScaledPlacedAndScrolled) {
    struct Case {
        const char* what;
        float scale;
        s32 scroll_x, scroll_y;
        s16 x, y;
    };
    const Case cases[] = {
        {"unit scale", 1.0f, 0, 0, 40, 50},
        {"scale 2 and scroll", 2.0f, 0x00038000, s32(0xfffe0000), 40, 50},
        {"scale 0: degenerate", 0.0f, 0, 0, -5, 7},
    };
    glyph(0x41, 32, 64, 10);
    mem.put16(kWork + st::kCellSize, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(2, 0x41, c.x, c.y, 3, 0x01, c.scale);
        mem.put32(kWork + st::kScrollX, u32(c.scroll_x));
        mem.put32(kWork + st::kScrollY, u32(c.scroll_y));
        go(fn_8c0c7fd4);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0c7fd4));
        expect_saved(before);
        const float ox = float(c.scroll_x >> 16), oy = float(c.scroll_y >> 16);
        const float corners[4][2] = {{0, 0}, {0, 16}, {10, 0}, {10, 16}};
        const float us[4] = {32 / 256.0f, 32 / 256.0f, 42 / 128.0f, 42 / 128.0f};
        const float vs[4] = {64 / 256.0f, 80 / 128.0f, 64 / 256.0f, 80 / 128.0f};
        for (u32 n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(written[n].x, (corners[n][0] * c.scale + float(c.x)) + ox);
            EXPECT_EQ(written[n].y, (corners[n][1] * c.scale + float(c.y)) + oy);
            EXPECT_EQ(written[n].z, 0.25f);
            EXPECT_EQ(written[n].u, us[n]);
            EXPECT_EQ(written[n].v, vs[n]);
            EXPECT_EQ(written[n].colour, 0xff000003u);
        }
        // Three calls per vertex, then the strip of the draw helpers' kind.
        std::vector<u32> order;
        for (u32 n = 0; n < 4; ++n) order.insert(order.end(), {kReset, kScale, kTransform});
        order.insert(order.end(), {kBegin, kWriter, kEnd});
        EXPECT_EQ(targets(), order);
        const auto scales = stubs.calls_to(kScale);
        EXPECT_EQ(scales[0].fr[0], c.scale);
        EXPECT_EQ(scales[0].fr[1], c.scale);
        EXPECT_EQ(scales[0].fr[2], 1.0f);
        EXPECT_EQ(stubs.calls_to(kBegin)[0].r[0], 7u);
        EXPECT_EQ(stubs.calls_to(kWriter)[0].r[1], 4u);
        EXPECT_EQ(stubs.calls_to(kWriter)[0].r[0], ctx.r[15] - 12 - 192);
    }
}

TEST_F(ScriptTextQuads, JitterMovesBothCoordinatesThenCutsTowardZero) {
    struct Case {
        u32 random;
        float corners[4][2];  // after the jitter and the cut, before the transform
    };
    const Case cases[] = {
        {1, {{-0.0f, -0.0f}, {-0.0f, 15.0f}, {2.0f, -0.0f}, {2.0f, 15.0f}}},  // j = -0.5
        {4, {{0.0f, 0.0f}, {0.0f, 16.0f}, {3.0f, 0.0f}, {3.0f, 16.0f}}},      // j = 0.5
        {6, {{1.0f, 1.0f}, {1.0f, 17.0f}, {4.0f, 1.0f}, {4.0f, 17.0f}}},      // j = 1.25
    };
    glyph(5, 0, 0, 3);
    mem.put16(kWork + st::kCellSize, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        stubs.stub(kRand, returns(c.random));
        slot(2, 5, 0, 0, 0, 0x02, 1.0f);
        go(fn_8c0c7fd4);
        inputs.clear();
        ASSERT_TRUE(run(fn_8c0c7fd4));
        ASSERT_EQ(inputs.size(), 4u);
        for (u32 n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(fpu::bits(inputs[n][0]), fpu::bits(c.corners[n][0]));
            EXPECT_EQ(fpu::bits(inputs[n][1]), fpu::bits(c.corners[n][1]));
        }
        EXPECT_EQ(stubs.calls_to(kRand).size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kRand);
        // x and y of each vertex cut in turn, before the first transform call.
        const auto cuts = stubs.calls_to(kTrunc);
        ASSERT_EQ(cuts.size(), 8u);
        for (u32 k = 0; k < 8; ++k) EXPECT_EQ(stubs.calls[1 + k].target, kTrunc);
        EXPECT_EQ(stubs.calls[9].target, kReset);
        EXPECT_EQ(cuts[1].pr, cuts[0].pr + 4);
    }
}

TEST_F(ScriptTextQuads, RectangleFromTheFileSetInTheTextColour) {
    struct Case {
        s32 x, y, left, top, right, bottom, z, d;
    };
    const Case cases[] = {
        {100, 50, 16, 32, 48, 40, 3, 256},
        {10, 20, 48, 40, 16, 32, -1, 128},  // mirrored: right < left, bottom < top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = u32(c.x);
        ctx.r[5] = u32(c.y);
        ctx.r[6] = u32(c.left);
        ctx.r[7] = u32(c.top);
        const u32 args[4] = {u32(c.right), u32(c.bottom), u32(c.z), u32(c.d)};
        for (u32 i = 0; i < 4; ++i) mem.put32(ctx.r[15] + 4 * i, args[i]);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0c9230));
        expect_saved(before);
        const float x2 = float(c.x - c.left + c.right), y2 = float(c.y - c.top + c.bottom);
        const float d = float(c.d);
        const Vertex expected[4] = {
            {float(c.x), float(c.y), float(c.z), c.left / d, c.top / d, 0xff112233},
            {float(c.x), y2, float(c.z), c.left / d, c.bottom / d, 0xff112233},
            {x2, float(c.y), float(c.z), c.right / d, c.top / d, 0xff112233},
            {x2, y2, float(c.z), c.right / d, c.bottom / d, 0xff112233},
        };
        for (u32 n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(written[n].x, expected[n].x);
            EXPECT_EQ(written[n].y, expected[n].y);
            EXPECT_EQ(written[n].z, expected[n].z);
            EXPECT_EQ(written[n].u, expected[n].u);
            EXPECT_EQ(written[n].v, expected[n].v);
            EXPECT_EQ(written[n].colour, expected[n].colour);
        }
        std::vector<u32> order = {kSetSelect, kBind, kFilter, kPush};
        for (u32 n = 0; n < 4; ++n) order.insert(order.end(), {kReset, kScale, kTransform});
        order.insert(order.end(), {kBegin, kWriter, kEnd, kPop});
        EXPECT_EQ(targets(), order);
        EXPECT_EQ(stubs.calls[0].r[0], kFileSet);
        EXPECT_EQ(stubs.calls[1].r[0], 0u);
        EXPECT_EQ(stubs.calls[2].r[0], 0u);
        EXPECT_EQ(stubs.calls_to(kBegin)[0].r[0], 1u);
        for (const StubCall& s : stubs.calls_to(kScale)) {
            EXPECT_EQ(s.fr[0], 1.0f);
            EXPECT_EQ(s.fr[1], 1.0f);
            EXPECT_EQ(s.fr[2], 1.0f);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
