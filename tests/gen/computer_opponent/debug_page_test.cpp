// The debug page: nothing without the print bit, the page chosen through the displacement table,
// each page's lines with their cells, colours, formats and values, and the tail.
#include "gen/tavun_part_13/cpu_debug_page.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"
#include "tests/gen/scene_drawing/program_data.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kColour = 0x8c01386e;
constexpr u32 kText = 0x8c01401c;
constexpr u32 kPrintFlags = 0x8c35ab3c;
constexpr u32 kPageTable = 0x8c0e32c8;
constexpr u32 kSecond = 0x8c3a2000;
constexpr u32 kTarget = 0x8c3a2800;
constexpr u32 kColumn = 9;
constexpr u32 kEntryColour = 0x12345678;
// Displacements of the pages A to O.
constexpr s16 kDisplacements[15] = {32, 398, 658, 716, 754, 792, 830, 918, 956, 1002, 1014, 1052, 1226, 1312, 1594};
// Which page each page number runs: a shuffle, so that a page taken by its number would show.
constexpr int kPageOf[15] = {3, 0, 1, 14, 2, 4, 5, 9, 6, 7, 11, 8, 13, 12, 10};

struct Line {
    u32 row, colour, format;
    std::vector<u32> values;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
    os << "{row " << l.row << std::hex << ", colour 0x" << l.colour << ", format 0x" << l.format << ",";
    for (u32 v : l.values) os << " 0x" << v;
    return os << std::dec << "}";
}

class CpuDebugPage : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        mem.put32(kPrintFlags, 0x20);
        for (u32 p = 0; p < 15; ++p) mem.put16(kPageTable + 2 * p, u16(kDisplacements[kPageOf[p]]));
        for (u32 i = 0; i < 14; ++i) mem.put32(0x8c1134b8 + 4 * i, 0xd0000000 + i);
        mem.put8(kDebugColumn, kColumn);
        put_word_copy_tables(mem);
        stubs.allow(0x8c0fc500);
        stubs.allow(0x8c0fc4f4);
        StubResult colour;
        colour.action = [this](sh4::Ctx& c, Memory&) { current_ = c.r[4]; };
        stubs.stub(kColour, colour);
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory& m) {
            Line l{c.r[4] & 0xffff, current_, m.read32(c.r[15]), {}};
            EXPECT_EQ(c.r[4] >> 16, kColumn);
            for (u32 i = 1; i < 8; ++i) l.values.push_back(m.read32(c.r[15] + 4 * i));
            lines_.push_back(l);
        };
        stubs.stub(kText, text);
        stubs.stub(0x8c0e6f74, returns(42));
        // The fighter's values.
        mem.put8(kFighter + kRangeClass, 0xf1);
        mem.put16(kFighter + kScriptGroup, 0xf234);
        mem.put16(kFighter + kScriptPick, 0x8005);
        mem.put8(kFighter + kScriptByte, 0x96);
        mem.put16(kFighter + kCountdown, 0xfffe);
        mem.put16(kFighter + kCommandFrames, 0x8001);
        mem.put8(kFighter + kStartDelay, 0xc8);
        mem.put8(kFighter + kReactCategory, 0xaa);
        mem.put8(kFighter + kPickLevel, 0x85);  // top bits 2, low six bits 5
        mem.put8(kFighter + actor::kActionCategory, 0x30);
        mem.put8(kSecond + actor::kActionCategory, 0xb7);
        mem.put8(kLevel, 0x8b);
        for (u32 i = 0; i < 6; ++i) mem.put8(kLevelParts + i, u8(0xfd + i));
        mem.put8(kLevelBias, 0xff);
        mem.put8(kOpponentKind, 2);
        mem.put8(kCategoryClass + 0x30, 5);
        mem.put8(kCategoryClass + 0x60, 1);
        mem.put8(kTarget + actor::kActionCategory, 0x60);
    }
    std::vector<Line> page(u32 number) {
        lines_.clear();
        current_ = kEntryColour;
        reset_run();
        ctx.r[4] = number;
        ctx.r[5] = kFighter;
        ctx.r[6] = kSecond;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0e322e));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        // Only the first values a format takes are compared.
        return lines_;
    }
    static Line line(u32 row, u32 colour, u32 format, std::vector<u32> values = {}) {
        return {row, colour, format, values};
    }
    static std::vector<Line> tail(bool row16 = true) {
        std::vector<Line> out{
            line(14, 0xffff0000, 0x8c1136b0, {0x8b, 0xfffffffd, 0xfffffffe, 0xffffffff, 0, 1, 2}),
            line(15, 0xffff0000, 0x8c1136d0, {0xd000000d, 5, 0xffffffff})};
        if (row16) out.push_back(line(16, 0xffdd00dd, 0x8c1136e0, {0xaa}));
        out.push_back(line(22, 0xffff0000, 0x8c11353c, {0xffff8001}));
        return out;
    }
    // Trims each line's values to the count the expected line has.
    static std::vector<Line> trimmed(std::vector<Line> got, const std::vector<Line>& want) {
        for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) got[i].values.resize(want[i].values.size());
        return got;
    }

    std::vector<Line> lines_;
    u32 current_ = 0;
};

TEST_F(CpuDebugPage, NothingWithoutThePrintBit) {
    mem.put32(kPrintFlags, 0xffffffdf);
    for (u32 p : {0u, 5u, 14u, 15u, 0xffffffffu}) {
        page(p);
        EXPECT_EQ(count(kColour) + count(kText), 0u);
        EXPECT_TRUE(targets().empty());
        EXPECT_EQ(mem.get32(kStackTop - 20 - 56 + 44), 0xd000000bu) << "the tables are copied first";
    }
}

TEST_F(CpuDebugPage, NumbersAboveFourteenDrawOnlyTheTail) {
    for (u32 p : {15u, 16u, 0x80000000u, 0xffffffffu}) {
        SCOPED_TRACE(p);
        const std::vector<Line> want = tail();
        EXPECT_EQ(trimmed(page(p), want), want);
        EXPECT_EQ(current_, 0xffff0000u);
    }
}

TEST_F(CpuDebugPage, EachPageAndItsTail) {
    const u32 red = 0xffff0000;
    std::vector<Line> target_lines{line(14, red, 0x8c113648, {0x60}), line(15, red, 0x8c113658, {0xf1}),
                                   line(16, red, 0x8c113668, {0xd0000002}),
                                   line(17, red, 0x8c113678, {0xd0000000 + 3 + 1})};
    mem.put32(cpu::kOpponent, kTarget);
    mem.put32(kFlag44, 1);
    const std::vector<std::vector<Line>> pages = {
        {line(13, kEntryColour, 0x8c1134f0), line(17, red, 0x8c1134fc, {0xf1}),
         line(18, 0xff0088ff, 0x8c113508, {0xf234}), line(19, 0xffdddd00, 0x8c113514, {0x8005}),
         line(20, red, 0x8c113520, {0x96}), line(21, red, 0x8c11352c, {0xfffffffe}),
         line(22, red, 0x8c11353c, {0xffff8001})},
        {line(13, red, 0x8c11354c), line(17, red, 0x8c1134fc, {0xf1}),
         line(18, 0xffdddd00, 0x8c113514, {0x8005}), line(19, red, 0x8c113520, {0x96}),
         line(20, red, 0x8c11352c, {0xfffffffe})},
        {line(13, 0xffffffff, 0x8c11355c, {0xc8, 42})},
        {line(13, 0xffffff00, 0x8c113570)},
        {line(13, 0xff00ff00, 0x8c113580)},
        {line(13, 0xff0000ff, 0x8c113590)},
        {line(13, 0xff0000ff, 0x8c11359c)},
        {line(13, 0xff0000ff, 0x8c1135ac)},
        {line(13, 0xff00ffff, 0x8c1135b8)},
        {},
        {line(13, red, 0x8c1135c8)},
        {line(23, 0xff00ffff, 0x8c1135d8)},
        {line(13, 0xffff8800, 0x8c113614), line(17, red, 0x8c113624, {0xb7})},
        {line(13, red, 0x8c113634)},
        {line(13, red, 0x8c113688)},
    };
    for (u32 p = 0; p < 15; ++p) {
        const int letter = kPageOf[p];
        SCOPED_TRACE(testing::Message() << "page number " << p << ", page " << char('A' + letter));
        std::vector<Line> want = pages[letter];
        if (letter >= 13) {
            want.insert(want.end(), target_lines.begin(), target_lines.end());
            if (letter == 14) want.push_back(line(18, red, 0x8c1136a0, {0xd000000a}));
        } else {
            const std::vector<Line> t = tail(p != 7 && p != 10);
            want.insert(want.end(), t.begin(), t.end());
        }
        EXPECT_EQ(trimmed(page(p), want), want);
        EXPECT_EQ(current_, red);
        if (letter == 2) EXPECT_EQ(count(0x8c0e6f74), 1u);
    }
}

TEST_F(CpuDebugPage, ReactionLabelTargetAndLatch) {
    const u32 page_l = 10, page_n = 12, page_o = 3;  // by kPageOf
    const std::pair<u16, u32> labels[] = {{0, 0x8c1135d8}, {1, 0x8c1135ec}, {2, 0x8c113600}, {0xffff, 0x8c113600}};
    for (const auto& [reaction, format] : labels) {
        mem.put16(kFighter + kReaction, reaction);
        const std::vector<Line> got = page(page_l);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0].format, format);
        EXPECT_EQ(got[0].row, 23u);
    }
    // Without a target the fighter's own category shows.
    mem.put32(cpu::kOpponent, 0);
    std::vector<Line> got = page(page_n);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1].values[0], 0x30u);
    EXPECT_EQ(got[4].values[0], 0xd0000003u + 5);
    // The latch line: blue while the latch is clear, red while it is set.
    for (u32 latch : {0u, 1u}) {
        mem.put32(kFlag44, latch);
        got = page(page_o);
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(got[5].colour, latch ? 0xffff0000u : 0xff0000ffu);
        EXPECT_EQ(got[5].values[0], 0xd0000009u + latch);
        EXPECT_EQ(current_, got[5].colour);
    }
}

}  // namespace
}  // namespace orvex::gen::test
