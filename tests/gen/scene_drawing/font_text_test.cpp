// Formatted text: the buffer handed to the formatter, one glyph per character with newlines
// moving down a line, the running x in the caller's stack word, and each glyph's quad (cell,
// texel coordinates, depth, alpha) as the strip writer gets it.
#include "gen/tavun_part_13/font_text.h"

#include <string>
#include <vector>

#include "gen/fpu.h"
#include "gen/records/textured_vertex.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace tv = textured_vertex;

constexpr u32 kFormatter = 0x8c0fca24;
constexpr u32 kGlyphRoutine = 0x8c0e0484;
constexpr u32 kPush = 0x8c0131b8;
constexpr u32 kPop = 0x8c013188;
constexpr u32 kWrite = 0x8c015684;
constexpr u32 kDefault = 0x8c122400;

struct Corner {
    float x, y, z, u, v;
    u32 colour;
    bool operator==(const Corner&) const = default;
};

class FontText : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c01306au, 0x8c01307cu, kPush, kPop, 0x8c015630u, 0x8c01565eu}) stubs.stub(a);
        for (u32 a : {0x8c013454u, 0x8c01334cu, 0x8c0131f0u}) stubs.allow(a);
        for (u32 i = 0; i < 16; ++i) mem.put_float(kDefault + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
        const float depth[3] = {0.25f, 0.5f, 0.75f}, size[3] = {512.0f, 512.0f, 512.0f};
        const u32 at[3] = {0x8c0e0538, 0x8c0e0620, 0x8c0e0684};
        for (u32 i = 0; i < 3; ++i) {
            mem.put_float(at[i], depth[i]);
            mem.put_float(at[i] + 4, size[i]);
        }
        StubResult write;
        write.action = [this](sh4::Ctx& c, Memory& m) {
            quad.clear();
            for (u32 i = 0; i < c.r[5]; ++i) {
                const u32 v = c.r[4] + tv::kSize * i;
                auto fl = [&](u32 off) { return fpu::from_bits(m.read32(v + off)); };
                quad.push_back({fl(tv::kX), fl(tv::kY), fl(tv::kZ), fl(tv::kU), fl(tv::kV), m.read32(v + tv::kColour)});
            }
        };
        stubs.stub(kWrite, write);
    }
    // Runs the text routine with the formatter answering `text`.
    u32 text(const std::string& formatted, u32 alpha, s32 x, s32 y) {
        StubResult format;
        format.action = [formatted](sh4::Ctx& c, Memory& m) {
            for (std::size_t i = 0; i <= formatted.size(); ++i) m.write8(c.r[4] + u32(i), i < formatted.size() ? u8(formatted[i]) : 0);
        };
        format.r0 = u32(formatted.size());
        stubs.stub(kFormatter, format);
        stubs.stub(kGlyphRoutine);
        ctx.r[4] = alpha;
        ctx.r[15] -= 16;
        args = ctx.r[15];
        mem.put32(args, u32(x));
        mem.put32(args + 4, u32(y));
        mem.put32(args + 8, 0x8c3a0000);
        mem.put32(args + 12, 1234);
        EXPECT_TRUE(run(fn_8c0e0304));
        return ctx.r[0];
    }
    std::vector<Corner> quad;
    u32 args = 0;
};

TEST_F(FontText, CharactersNewlinesAndTheRunningX) {
    EXPECT_EQ(text("A\nB\n\nCD", 0x1ff, 100, 40), 7u);
    const StubCall format = stubs.calls_to(kFormatter)[0];
    EXPECT_EQ(format.r[1], 0x8c3a0000u);
    EXPECT_EQ(format.r[2], args + 12) << "the values on the caller's stack";
    EXPECT_EQ(format.r[0], args - 24 - 128) << "the 128-byte buffer in the frame";
    struct Glyph {
        u32 x, y, code, alpha;
        bool operator==(const Glyph&) const = default;
    };
    std::vector<Glyph> glyphs;
    for (const StubCall& c : stubs.calls_to(kGlyphRoutine)) glyphs.push_back({c.r[0], c.r[1], c.r[2], c.r[3]});
    EXPECT_EQ(glyphs, (std::vector<Glyph>{{100, 40, 'A', 0x1ff}, {100, 56, 'B', 0x1ff}, {100, 88, 'C', 0x1ff},
                                          {116, 88, 'D', 0x1ff}}));
    EXPECT_EQ(mem.get32(args), 132u) << "the running x";
    EXPECT_EQ(stubs.calls.front().target, kFormatter);
    EXPECT_EQ(stubs.calls_to(kPush).size(), 1u);
    EXPECT_EQ(stubs.calls.back().target, kPop);
    // A negative formatter result draws nothing and is returned.
    stubs.calls.clear();
    StubResult failed = returns(u32(-1));
    stubs.stub(kFormatter, failed);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0e0304));
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_TRUE(stubs.calls_to(kGlyphRoutine).empty());
}

TEST_F(FontText, GlyphCellsAndQuads) {
    struct Case {
        u32 code;
        s32 tu, tv;
    };
    const Case cases[] = {{' ', 256, 0}, {'0', 256, 16}, {'~', 480, 80}, {128, 256, 96}, {160, 256, -128}, {0x141, 272, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ctx.r[4] = u32(-20);
        ctx.r[5] = 30;
        ctx.r[6] = c.code;
        ctx.r[7] = 0x80;
        ASSERT_TRUE(run(fn_8c0e0484));
        const u32 colour = 0x80ffffff;
        auto uv = [](s32 t) { return float(t) / 512.0f; };
        EXPECT_EQ(quad, (std::vector<Corner>{{-20, 30, 0.25f, uv(c.tu), uv(c.tv), colour},
                                            {-20, 46, 0.5f, uv(c.tu), uv(c.tv + 16), colour},
                                            {-4, 30, 0.5f, uv(c.tu + 16), uv(c.tv), colour},
                                            {-4, 46, 0.75f, uv(c.tu + 16), uv(c.tv + 16), colour}}));
        EXPECT_EQ(stubs.calls_to(0x8c015630u).back().r[0], 1u) << "blended";
    }
}

}  // namespace
}  // namespace orvex::gen::test
