// Debug text layer: run headers and glyph blocks written into a translucent list in RAM, the
// pens, the characters each run draws, the commit into the list, the glyph block's store
// order, and the font set-up, release and setters.
#include <gtest/gtest.h>

#include <string>

#include "gen/fpu.h"
#include "gen/records/debug_text.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/debug_text.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace dt = debug_text;
namespace rc = render_context;
namespace th = ta_header;

constexpr u32 kPositions = 0x8c300000, kList = 0x8c310000, kText = 0x8c320000;
constexpr u32 kSprintf = 0x8c0fc934;
constexpr float kZ = 0.5f;

struct Glyph {
    s32 x, y;
    u32 code;
    bool operator==(const Glyph&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Glyph& g) {
    return o << "(" << g.x << ", " << g.y << ", 0x" << std::hex << g.code << std::dec << ")";
}

class DebugText : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(dt::kUvOrigin, fpu::bits(0.0f));
        mem.put32(dt::kUvPitch, fpu::bits(0.0625f));
        mem.put32(dt::kUvExtent, fpu::bits(0.0625f));
        mem.put32(dt::kDepth, fpu::bits(kZ));
        mem.put32(dt::kDefaultSize, fpu::bits(16.0f));
        const char* hex = "0123456789abcdef";
        for (u32 i = 0; i < 16; ++i) mem.put8(dt::kHexDigits + i, u8(hex[i]));
        for (u32 a : {0x8c0138a8u, 0x8c0fc9a4u, 0x8c0139deu, 0x8c0fc218u, 0x8c0fc374u}) stubs.allow(a);
        layout(16.0f);
    }
    void layout(float size) {
        mem.put32(th::kWritePositionPtr, kPositions);
        mem.put32(kPositions + th::kTranslucentPosition, kList);
        mem.put32(dt::kSize, fpu::bits(size));
        mem.put32(dt::kColour, 0xff00ff00);
        mem.record(dt::kMaterial).word(0, 0xa28c0009).word(4, 0x11).word(8, 0x22).word(12, 0x33);
        for (u32 i = 0; i < 64 * 12; i += 4) mem.put32(kList + i, 0xcdcdcdcd);
    }
    void run_text(sh4::GuestFn fn, u32 cell, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = cell, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fr[15], before.fr[15]);
    }
    // The run header and the glyphs the list holds, after checking the commit.
    std::vector<Glyph> drawn() const {
        EXPECT_EQ(mem.get32(th::kCommitPointer), kPositions + th::kTranslucentPosition);
        const u32 end = mem.get32(kPositions + th::kTranslucentPosition);
        EXPECT_EQ(mem.get32(dt::kCursor), end);
        const u32 header[5] = {0xa28c0009, 0x11, 0x22, 0x33, 0xff00ff00};
        for (u32 k = 0; k < 5; ++k) EXPECT_EQ(mem.get32(kList + 4 * k), header[k]) << k;
        std::vector<Glyph> out;
        for (u32 p = kList + 32; p < end; p += 64) {
            const float u = fpu::from_bits(mem.get32(p + 52) & 0xffff0000);
            const float v = fpu::from_bits(mem.get32(p + 52) << 16);
            out.push_back({s32(fpu::from_bits(mem.get32(p + 4))), s32(fpu::from_bits(mem.get32(p + 8))),
                           u32(u * 16) + 16 * u32(v * 16)});
        }
        return out;
    }
    static std::vector<Glyph> row_of(const std::string& text, s32 x, s32 y, s32 step) {
        std::vector<Glyph> out;
        for (char ch : text) {
            out.push_back({x, y, u8(ch)});
            x += step;
        }
        return out;
    }
};

TEST_F(DebugText, StringRuns) {
    struct Case {
        const char* name;
        u32 cell;
        float size;
        std::string text;
        std::vector<Glyph> glyphs;
    };
    const Case cases[] = {
        {"empty string: the header only", 0, 16, "", {}},
        {"AB at cell 0", 0, 16, "AB", row_of("AB", 0, 0, 16)},
        {"cell 0x5000f", 0x5000f, 16, "A", row_of("A", 80, 240, 16)},
        {"column -1", 0xffff0000, 16, "A", row_of("A", -16, 0, 16)},
        {"glyph size 12.5 advances 12", 0x10001, 12.5f, "AB", row_of("AB", 12, 12, 12)},
        {"byte 0xc1 keeps its cell", 0, 16, "\xc1", {{0, 0, 0xc1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(c.size);
        for (u32 i = 0; i <= c.text.size(); ++i) mem.put8(kText + i, i < c.text.size() ? u8(c.text[i]) : 0);
        run_text(fn_8c0139de, c.cell, kText);
        EXPECT_EQ(drawn(), c.glyphs);
        EXPECT_EQ(mem.get32(kPositions + 8), kList + 32 + 64 * u32(c.glyphs.size()));
        if (!c.glyphs.empty()) {
            // Corner C and the glyph's size.
            EXPECT_EQ(fpu::from_bits(mem.get32(kList + 32 + 28)), float(c.glyphs[0].x) + c.size);
            EXPECT_EQ(fpu::from_bits(mem.get32(kList + 32 + 32)), float(c.glyphs[0].y) + c.size);
        }
    }
}

TEST_F(DebugText, GlyphBlockWordsAndStoreOrder) {
    mem.put32(dt::kCursor, kList);
    fill_registers();
    ctx.r[4] = 0xffff0020;  // x = 32 (bits 15-0)
    ctx.r[5] = 0x0000fff0;  // y = -16
    ctx.r[6] = 0x141;       // code 0x41: column 1, row 4
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0138a8));
    const u32 x = fpu::bits(32), y = fpu::bits(-16), x1 = fpu::bits(48), y1 = fpu::bits(0), z = fpu::bits(kZ);
    const u32 u0 = fpu::bits(0.0625f) >> 16, v0 = fpu::bits(0.25f) >> 16;
    const u32 u1 = fpu::bits(0.125f) >> 16, v1 = fpu::bits(0.3125f) >> 16;
    const std::vector<std::pair<u32, u32>> words = {
        {28, x1}, {24, z}, {20, y}, {16, x1}, {12, z}, {8, y}, {4, x}, {0, 0xf0000000},
        {60, (u1 << 16) | v1}, {56, (u1 << 16) | v0}, {52, (u0 << 16) | v0}, {44, y1}, {40, x}, {36, z}, {32, y1},
    };
    std::vector<StoreRecord> want;
    for (const auto& [off, v] : words) {
        want.push_back({dt::kCursor, 4, kList + off, 0x8c0138a8});
        want.push_back({kList + off, 4, v, 0x8c0138a8});
    }
    want.push_back({dt::kCursor, 4, kList + 64, 0x8c0138a8});
    std::vector<StoreRecord> got;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) got.push_back(s);
    EXPECT_EQ(got, want);
    EXPECT_EQ(mem.get32(kList + 48), 0xcdcdcdcdu);
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{ctx.r[14], ctx.r[13], ctx.r[11]}));
}

TEST_F(DebugText, Numbers) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 value, count;
        std::string text;
    };
    const Case cases[] = {
        {"decimal -5 in 3", fn_8c013ae4, u32(-5), 3, "-005"},
        {"decimal 12345 in 3", fn_8c013ae4, 12345, 3, "045"},
        {"decimal 7 in 0", fn_8c013ae4, 7, 0, ""},
        {"decimal 2000000000 in 10", fn_8c013ae4, 2000000000, 10, "2000000000"},
        {"hexadecimal 0x1ab in 2", fn_8c013db2, 0x1ab, 2, "ab"},
        {"hexadecimal 0xc0ffee in 8", fn_8c013db2, 0xc0ffee, 8, "00c0ffee"},
        {"base 2 of 5 in 4", fn_8c013cec, 5, 4, "0101"},
        {"base 2 keeps the top bit", fn_8c013cec, 0x80000000, 32, "1" + std::string(31, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(16);
        run_text(c.fn, 0x20001, c.value, c.count);
        EXPECT_EQ(drawn(), row_of(c.text, 32, 16, 16));
    }
}

TEST_F(DebugText, FloatValues) {
    struct Case {
        const char* name;
        float value;
        u32 digits;
        std::string formatted, text;
    };
    const Case cases[] = {
        {"two zeros in front", 1.5f, 3, "1.50000", "001.50000"},
        {"as formatted with one digit", 1.5f, 1, "1.50000", "1.50000"},
        {"no point", 2.0f, 3, "2", "002"},
        {"negative value", -2.25f, 2, "2.25000", "-02.25000"},
        {"more integer digits than wanted", 123.5f, 1, "123.500", "123.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(16);
        StubResult print;
        print.r0 = u32(c.formatted.size());
        const std::string text = c.formatted;
        print.action = [text](sh4::Ctx& cx, Memory& m) {
            for (u32 i = 0; i <= text.size(); ++i) m.write8(cx.r[4] + i, i < text.size() ? u8(text[i]) : 0);
        };
        stubs.stub(kSprintf, print);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0x10000, ctx.r[5] = c.digits;
        ctx.fr[4] = c.value;
        ctx.fr[15] = 7.0f;
        ASSERT_TRUE(run(fn_8c013ea4));
        EXPECT_EQ(ctx.fr[15], 7.0f);
        EXPECT_EQ(drawn(), row_of(c.text, 16, 0, 16));
        const auto prints = stubs.calls_to(kSprintf);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].stack[0], dt::kFloatFormat);
        EXPECT_EQ(prints[0].stack[1], 5u);
        EXPECT_EQ(fpu::from_bits(prints[0].stack[2]), c.value < 0 ? -c.value : c.value);
    }
}

TEST_F(DebugText, FormattedText) {
    static constexpr u32 kFormat = 0x8c330000;
    StubResult print;
    print.r0 = 3;
    print.action = [](sh4::Ctx& cx, Memory& m) {
        EXPECT_EQ(cx.r[5], kFormat);
        EXPECT_EQ(m.read32(cx.r[6]), 42u);  // the first value
        for (u32 i = 0; i < 4; ++i) m.write8(cx.r[4] + i, u8("N42"[i]));
    };
    stubs.stub(0x8c0fca24, print);
    mem.put32(kStackTop, kFormat);
    mem.put32(kStackTop + 4, 42);
    run_text(fn_8c01401c, 0x30000);
    EXPECT_EQ(drawn(), row_of("N42", 48, 0, 16));
    EXPECT_EQ(stubs.calls_to(0x8c0fca24)[0].r[0], kStackTop - 4 - 128);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(DebugText, FontAndSetters) {
    for (u32 a : {0x8c029d60u, 0x8c029f00u, 0x8c029e20u}) stubs.stub(a, returns(0));
    struct Case {
        const char* name;
        u32 r4, r5, r6;
        u32 side, format, texels;
    };
    const Case cases[] = {
        {"built-in font", 0, 0x99, 0x98, 128, 0x300, dt::kFontData},
        {"custom font", 0x8c340000, 64, 0x0101, 64, 0x0101, 0x8c340000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.record(dt::kFontTexture).word(8, 0x88000000).word(24, 0x4000002d).word(28, 0x00200000);
        mem.record(dt::kMaterial).word(0, 0).word(4, 0x44).word(8, 0x80000000).word(12, 0);
        run_text(fn_8c0137dc, c.r4, c.r5, c.r6);
        EXPECT_EQ(mem.get32(dt::kColour), dt::kDefaultColour);
        EXPECT_EQ(fpu::from_bits(mem.get32(dt::kSize)), 16.0f);
        const auto create = stubs.calls_to(0x8c029d60), upload = stubs.calls_to(0x8c029f00);
        ASSERT_EQ(create.size(), 1u);
        ASSERT_EQ(upload.size(), 1u);
        EXPECT_EQ(create[0].r[0], dt::kFontTexture);
        EXPECT_EQ(create[0].r[1], c.side);
        EXPECT_EQ(create[0].r[2], c.side);
        EXPECT_EQ(create[0].r[3], c.format);
        EXPECT_EQ(upload[0].r[0], dt::kFontTexture);
        EXPECT_EQ(upload[0].r[1], c.texels);
        EXPECT_EQ(mem.get32(dt::kMaterial + rc::kPcw), 0xa28c0009u);
        EXPECT_EQ(mem.get32(dt::kMaterial + rc::kIspTsp), 0x44u);
        EXPECT_EQ(mem.get32(dt::kMaterial + rc::kTsp), 0x8000002du);
        // Word +8 goes in AND 0xc7ffffff, which drops its pixel-format bits.
        EXPECT_EQ(mem.get32(dt::kMaterial + rc::kTcw), 0x40000000u | 0x80000000u | (0x00200000u >> 3));
    }
    run_text(fn_8c01385a, 0);
    EXPECT_EQ(stubs.calls_to(0x8c029e20).back().r[0], dt::kFontTexture);
    EXPECT_EQ(stubs.calls_to(0x8c029e20).back().pr, kCallerPr);
    run_text(fn_8c013862, 0x10010);
    EXPECT_EQ(fpu::from_bits(mem.get32(dt::kSize)), 16.0f);
    run_text(fn_8c01386e, 0xffff8800);
    EXPECT_EQ(mem.get32(dt::kColour), 0xffff8800u);
}

}  // namespace
}  // namespace orvex::gen::test
