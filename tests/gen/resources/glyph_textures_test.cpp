// Digit glyphs and text textures: the ten digits drawn by text mode, the digit texture upload,
// and the text refresh's walk over 16-bit and 8-bit texts against stubbed texture loads.
#include <gtest/gtest.h>

#include <string>

#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/records/loader.h"
#include "gen/tavun_part_14/digit_glyphs.h"
#include "gen/tavun_part_14/text_refresh.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRenderer = 0x8c0efb8a, kMakeCurrent = 0x8c01306a, kTextureLoad = 0x8c0f3cac;
constexpr u32 kPrint = 0x8c0fc934;
constexpr u32 kBlock = 0x8c500000;
constexpr u32 kCellWidth = 32, kCellHeight = 24;
constexpr u32 kCell = 2 * kCellWidth * kCellHeight;

class GlyphTextures : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0f0658u, 0x8c0f067au, 0x8c0efb54u, 0x8c0fc9a4u, 0x8c0f1e88u, 0x8c0f05ecu,
                      0x8c0f1d84u, 0x8c0f1df4u, 0x8c0f2d08u, 0x8c0f2d78u, 0x8c0f2a94u, 0x8c0f2bb4u})
            stubs.allow(a);
        mem.put16(glyph::kTextureWidth, kCellWidth);
        mem.put32(glyph::kTextureHeight, kCellHeight);
        mem.put32(glyph::kDigitSet + glyph::kPixels, kBlock);
        stubs.stub(kRenderer);
        stubs.stub(kMakeCurrent);
        stubs.stub(kTextureLoad);
    }
    void text_mode(u8 mode) { mem.put8(game_state::kVariantByte, mode); }
    // The loads made: entry and source cell.
    std::vector<std::pair<u32, u32>> loads() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kTextureLoad)) {
            EXPECT_EQ(c.r[2], loader::kPixelsInMemory);
            EXPECT_EQ(c.r[3], 0u);
            out.push_back({c.r[0], c.r[1]});
        }
        return out;
    }
};

TEST_F(GlyphTextures, DigitsAreDrawnInTheFormOfTheTextMode) {
    struct Case {
        u8 mode;
        u32 first_glyph;  // glyph number of digit 0
    };
    // Full width 0x2330: (0x23 - 33) * 94 + (0x30 - 33); half width 0x2930: (0x29 - 33) * 94 + 15.
    const Case cases[] = {{0, 2 * 94 + 15}, {1, 8 * 94 + 15}, {2, 8 * 94 + 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        stubs.calls.clear();
        text_mode(c.mode);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f1d60));
        const auto draws = stubs.calls_to(kRenderer);
        ASSERT_EQ(draws.size(), 10u);
        for (u32 d = 0; d < 10; ++d) {
            EXPECT_EQ(draws[d].r[0], c.first_glyph + d) << d;
            EXPECT_EQ(draws[d].r[1], kBlock + d * kCell) << d;
        }
        EXPECT_EQ(ctx.r[8], before.r[8]);
        EXPECT_EQ(ctx.r[9], before.r[9]);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(GlyphTextures, DigitUploadReloadsEntriesFromTheirCells) {
    for (u8 mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        stubs.calls.clear();
        text_mode(mode);
        ASSERT_TRUE(run(fn_8c0f2ce4));
        ASSERT_EQ(stubs.calls.size(), 11u);
        EXPECT_EQ(stubs.calls[0].target, kMakeCurrent);
        EXPECT_EQ(stubs.calls[0].r[0], glyph::kDigitSet);
        std::vector<std::pair<u32, u32>> expected;
        for (u32 d = 0; d < 10; ++d) expected.push_back({d, kBlock + d * kCell});
        EXPECT_EQ(loads(), expected);
    }
}

TEST_F(GlyphTextures, DigitUploadReadsTheCellSizeAfterEveryLoad) {
    StubResult narrower;
    narrower.action = [](sh4::Ctx& c, Memory& m) {
        if (c.r[4] == 1) m.write16(glyph::kTextureWidth, 16);
    };
    stubs.stub(kTextureLoad, narrower);
    text_mode(0);
    ASSERT_TRUE(run(fn_8c0f2ce4));
    const auto made = loads();
    ASSERT_EQ(made.size(), 10u);
    EXPECT_EQ(made[1].second, kBlock + kCell);
    // The step after the load of entry 1 already takes the new width.
    EXPECT_EQ(made[2].second, kBlock + kCell + 2 * 16 * kCellHeight);
    EXPECT_EQ(made[3].second, kBlock + kCell + 2 * (2 * 16 * kCellHeight));
}

class TextRefresh : public GlyphTextures {
protected:
    static constexpr u32 kText = 0x8c400000;
    static constexpr u32 kCells = 0x8c600000;
    static constexpr u32 kSet = 0x8c410000;

    void SetUp() override {
        GlyphTextures::SetUp();
        // The format of the game data passes the text through ("%s").
        StubResult print;
        print.action = [](sh4::Ctx& c, Memory& m) {
            const u32 source = m.read32(c.r[15] + 4);
            u32 i = 0;
            for (u8 b = 1; b != 0; ++i) {
                b = m.read8(source + i);
                m.write8(c.r[4] + i, b);
            }
        };
        stubs.stub(kPrint, print);
    }
    u32 refresh(u32 first_entry) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kText;
        ctx.r[5] = kCells;
        ctx.r[6] = kSet;
        ctx.r[7] = first_entry;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0f2a4c));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
        const auto current = stubs.calls_to(kMakeCurrent);
        EXPECT_EQ(current.size(), 1u);
        if (!current.empty()) EXPECT_EQ(current[0].r[0], kSet);
        const auto prints = stubs.calls_to(kPrint);
        EXPECT_EQ(prints.size(), 1u);
        if (!prints.empty()) EXPECT_EQ(prints[0].stack[0], glyph::kTextFormat);
        return u32(loads().size());
    }
    std::vector<std::pair<u32, u32>> expected_loads(u32 first, u32 count) const {
        std::vector<std::pair<u32, u32>> out;
        for (u32 i = 0; i < count; ++i) out.push_back({first + i, kCells + i * kCell});
        return out;
    }
};

TEST_F(TextRefresh, CodeTextsReloadOneEntryPerCharacter) {
    struct Case {
        const char* what;
        std::vector<u16> text;
        u32 first_entry;
        u32 first_expected, count;
    };
    const Case cases[] = {
        {"line break between the first and the second", {0x2422, 0x0a0d, 0x2330, 0x2331, 0}, 5, 5, 3},
        {"both line-break codes", {0x0d0a, 0x0a0d, 0x2422, 0x0a0d, 0}, 0, 0, 1},
        {"empty", {0}, 5, 5, 0},
        {"entry number signed 16 bits", {0x2422, 0x2423, 0}, 0x1fffe, u32(-2), 2},
    };
    text_mode(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t i = 0; i < c.text.size(); ++i) mem.put16(kText + 2 * u32(i), c.text[i]);
        mem.put16(kText + 2 * u32(c.text.size()), 0x2424);  // never reached
        refresh(c.first_entry);
        EXPECT_EQ(loads(), expected_loads(c.first_expected, c.count));
    }
}

TEST_F(TextRefresh, ByteTextsAreConvertedBeforeTheWalk) {
    struct Case {
        const char* what;
        std::string text;
        u32 count;
    };
    const Case cases[] = {
        {"CR LF inside", "AB\r\nC", 3},
        {"line break at the end", "A\n", 1},
        {"empty", "", 0},
    };
    text_mode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_string(kText, c.text);
        refresh(7);
        EXPECT_EQ(loads(), expected_loads(7, c.count));
    }
}

}  // namespace
}  // namespace orvex::gen::test
