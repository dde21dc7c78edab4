// Text of debug UI objects: glyph placement from the cursor, the character classes, clipping to
// the object's rect, one depth per call, line feeds and bounded formatting.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gen/fpu.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRoot = 0x8c500000;
constexpr u32 kFontList = 0x8c510000;
constexpr u32 kFont = 0x8c520000;
constexpr u32 kObject = 0x8c530000;
constexpr u32 kText = 0x8c540000;
constexpr u32 kFormat = 0x8c541000;
constexpr u32 kLong = 0x8c542000;
constexpr u32 kNextDepth = 0x8c0189dc;
constexpr u32 kBegin = 0x8c025674, kHeader = 0x8c0257a8, kSprite = 0x8c025814, kEnd = 0x8c025698;

struct Glyph {
    std::array<float, 8> quad;  // x0, y0, x1, y1, u0, v0, u1, v1
    float depth;
};

class DebugUiText : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        mem.put32(ui::kRootWord, kRoot);
        mem.record(kRoot).word(ui::kFontList, kFontList).word(ui::kFontIndex, 1);
        mem.record(kFontList).word(ui::kItems, kFontList + 0x40).word(ui::kCount, 3);
        mem.put_words(kFontList + 0x40, {0, kFont, 0});
        mem.record(kFont).word(ui::kFontTexture, 0x8c5f0000).word(ui::kCellWidth, 8)
            .word(ui::kLineHeight, 10).word(ui::kTextColour, 0xff00ff00);
        for (u32 i = 0; i < ui::kGlyphs; ++i)
            mem.record(kFont).real(ui::kGlyphU0 + 4 * i, float(i)).real(ui::kGlyphV0 + 4 * i, 0.5f)
                .real(ui::kGlyphU1 + 4 * i, float(i) + 0.25f).real(ui::kGlyphV1 + 4 * i, 0.75f);
        mem.record(kObject).word(ui::kRectX, 100).word(ui::kRectY, 50).word(ui::kRectWidth, 40)
            .word(ui::kRectHeight, 30);
        origin(0, 0);
        StubResult depth;
        depth.action = [this](sh4::Ctx& c, Memory&) {
            depth_ += 0.01f;
            c.fr[0] = depth_;
        };
        stubs.stub(kNextDepth, depth);
        stubs.stub(0x8c02cbfc);
        stubs.stub(kBegin);
        stubs.stub(kHeader);
        stubs.stub(kEnd);
        StubResult sprite;
        sprite.action = [this](sh4::Ctx& c, Memory& m) {
            Glyph g{};
            for (u32 k = 0; k < 8; ++k) g.quad[k] = fpu::from_bits(m.read32(c.r[4] + 4 * k));
            g.depth = c.fr[4];
            glyphs.push_back(g);
        };
        stubs.stub(kSprite, sprite);
    }
    void origin(s32 x, s32 y) {
        mem.record(kObject).word(ui::kTextOriginX, u32(x)).word(ui::kTextOriginY, u32(y))
            .word(ui::kTextCursorX, u32(x)).word(ui::kTextCursorY, u32(y));
    }
    void draw(const std::string& text) {
        glyphs.clear();
        stubs.calls.clear();
        std::vector<u8> bytes(text.begin(), text.end());
        bytes.push_back(0);
        bytes.push_back('Z');  // past the terminator: never read
        mem.put_bytes(kText, bytes);
        call(fn_8c017fc8, kObject, kText);
    }
    std::pair<s32, s32> cursor() const {
        return {s32(mem.get32(kObject + ui::kTextCursorX)), s32(mem.get32(kObject + ui::kTextCursorY))};
    }
    // The glyph entries drawn, by their left u.
    std::vector<int> entries() const {
        std::vector<int> out;
        for (const Glyph& g : glyphs) out.push_back(int(g.quad[4]));
        return out;
    }
    std::vector<Glyph> glyphs;
    float depth_ = 1.0f;
};

TEST_F(DebugUiText, GlyphsSitInCellsFromTheCursor) {
    call(fn_8c0181aa, kObject, 2, 3);
    EXPECT_EQ(cursor(), std::make_pair(2, 3));
    draw("AB");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].quad, (std::array<float, 8>{102, 53, 110, 63, 33, 0.5f, 33.25f, 0.75f}));
    EXPECT_EQ(glyphs[1].quad[0], 110.0f);
    EXPECT_EQ(glyphs[0].depth, 1.01f);
    EXPECT_EQ(glyphs[1].depth, 1.01f);
    EXPECT_EQ(cursor(), std::make_pair(18, 3));
    // One translucent entry with the font's colour around the sprites.
    ASSERT_EQ(stubs.calls_to(kBegin).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kBegin)[0].r[0], 1u);
    EXPECT_EQ(stubs.calls_to(kHeader)[0].r[0], 0xff00ff00u);
    EXPECT_EQ(stubs.calls_to(0x8c02cbfc)[0].r[0], 0x8c5f0000u);
    EXPECT_EQ(stubs.calls.back().target, kEnd);
    // The next call continues at the cursor and takes the next depth.
    draw("C");
    EXPECT_EQ(glyphs[0].quad[0], 118.0f);
    EXPECT_EQ(glyphs[0].depth, 1.02f);
}

TEST_F(DebugUiText, CharacterClasses) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> entries;
        std::pair<s32, s32> cursor;
    };
    const Case cases[] = {
        {"empty", "", {}, {0, 0}},
        {"space and controls take a cell", std::string(" \x01\x1f"), {}, {24, 0}},
        {"two ampersands draw one", "&&", {6}, {8, 0}},
        {"ampersand then newline is a cell", "&\n", {}, {8, 0}},
        {"a final ampersand ends the text", "a&", {65}, {8, 0}},
        {"two newlines", "x\n\ny", {88, 89}, {8, 20}},
        {"tilde and delete", "~\x7f", {94, 95}, {16, 0}},
        {"high bytes draw nothing", std::string("\x80\x9f\xa0\xff"), {}, {32, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        origin(0, 0);
        draw(c.text);
        EXPECT_EQ(entries(), c.entries);
        EXPECT_EQ(cursor(), c.cursor);
        EXPECT_EQ(stubs.calls_to(kNextDepth).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kEnd).size(), 1u);
    }
}

TEST_F(DebugUiText, OnlyWholeCellsInsideTheRectAreDrawn) {
    struct Case {
        const char* what;
        s32 x, y;
        size_t drawn;
    };
    const Case cases[] = {
        {"starting at the rect's corner", 0, 0, 1},
        {"ending at the right edge", 32, 0, 1},
        {"a pixel past the right edge", 33, 0, 0},
        {"ending at the bottom edge", 0, 20, 1},
        {"a pixel past the bottom edge", 0, 21, 0},
        {"left of the rect", -1, 0, 0},
        {"above the rect", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        origin(c.x, c.y);
        draw("M");
        EXPECT_EQ(glyphs.size(), c.drawn);
        EXPECT_EQ(cursor().first, c.x + 8);
    }
    // A long text draws what fits and leaves the cursor past the edge.
    origin(0, 0);
    draw("0123456789");
    EXPECT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(cursor().first, 80);
}

TEST_F(DebugUiText, LineFeedTruncates) {
    struct Case {
        s32 y;
        float lines;
        s32 expected;
    };
    mem.put32(kFont + ui::kLineHeight, 11);
    for (const Case& c : {Case{20, 0.5f, 25}, Case{-20, 0.5f, -14}, Case{0, 2.0f, 22}}) {
        SCOPED_TRACE(c.y);
        mem.record(kObject).word(ui::kTextOriginX, 7).word(ui::kTextCursorX, 30).word(ui::kTextCursorY, u32(c.y));
        ctx.fr[4] = c.lines;
        mem.clear_logs();
        call(fn_8c0181d8, kObject);
        EXPECT_EQ(cursor(), std::make_pair(7, c.expected));
        EXPECT_TRUE(glyphs.empty());
        EXPECT_TRUE(stubs.calls_to(kNextDepth).empty());
    }
}

TEST_F(DebugUiText, FormattedTextIsBoundedByItsBuffer) {
    mem.put_string(kFormat, "n=%d");
    stack_args({kFormat, 42});
    glyphs.clear();
    call(fn_8c018168, kObject);
    EXPECT_EQ(entries(), (std::vector<int>{'n' - 32, '=' - 32, '4' - 32, '2' - 32}));
    // 2000 characters: the buffer gets 1023 and the zero byte; the frame above it is intact.
    mem.put_string(kFormat, "%s");
    mem.put_string(kLong, std::string(2000, 'x'));
    origin(0, 0);
    stack_args({kFormat, kLong});
    const u32 buffer = ctx.r[15] - 4 - 1028 + 4;
    call(fn_8c018168, kObject);
    EXPECT_EQ(mem.get_string(buffer, 4096).size(), 1023u);
    EXPECT_EQ(cursor().first, 1023 * 8);
    EXPECT_EQ(ctx.r[15], kStackTop - 8);
}

}  // namespace
}  // namespace orvex::gen::test
