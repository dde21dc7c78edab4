// The framebuffer text console: the set-up's frame description from the display registers, the
// font set-up, cursor, colours, the clear, the print with its line feeds and two-byte codes,
// the bounded formatted print and the fatal message.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/fb_console.h"
#include "tests/gen/fb_console/video_fixture.h"
#include "tests/gen/serial_port/formatting.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDrawer = 0x8c0317f2;
constexpr u32 kText = 0x8c330000;

// The display registers the set-up reads.
class DisplayRegisters : public DeviceModel {
public:
    u64 read(u32 address, u32) override {
        auto it = values.find(address);
        return it == values.end() ? 0 : it->second;
    }
    void write(u32, u32, u64) override {}
    std::map<u32, u32> values;
};

class Console : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        mem.add_device_model(0x005f8040, 0x005f8060, registers);
        stubs.allow(0x8c031298);
    }
    void display(u32 ctrl, u32 sof1, u32 size, u32 stride) {
        registers.values = {{fc::kFbRCtrl, ctrl}, {fc::kFbRSof1, sof1}, {fc::kFbRSize, size},
                            {fc::kFbWLinestride, stride}};
    }
    DisplayRegisters registers;
    std::vector<StoreRecord> console_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= fc::kConsole && s.address < fc::kConsole + fc::kSize) out.push_back(s);
        return out;
    }
    // A drawer that records each code with the cursor it found.
    std::vector<std::vector<u32>> drawn;
    void record_drawer() {
        StubResult draw;
        draw.action = [this](sh4::Ctx& c, Memory& m) {
            drawn.push_back({c.r[4], m.read32(field(fc::kCursorX)), m.read32(field(fc::kCursorY))});
        };
        stubs.stub(kDrawer, draw);
    }
};

TEST_F(Console, SetUpDescribesTheDisplayedFrame) {
    struct Case {
        u32 ctrl, size, stride;
        u32 mode, bpp, lines;
    };
    const Case cases[] = {
        {0x0, (1u << 20) | (479u << 10), 80, 0, 16, 480},
        {0x4, (1u << 20) | (479u << 10), 80, 1, 16, 480},
        {0x8, (2u << 20) | (239u << 10), 120, 3, 24, 480},  // a modulus other than 1 doubles
        {0xc | 0x31, (0u << 20) | (239u << 10), 160, 2, 32, 480},
    };
    stubs.stub(0x8c031130);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctrl);
        display(c.ctrl, 0x00200000, c.size, c.stride);
        prepare();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c031bf0));
        const u32 pc = 0x8c031bf0;
        std::vector<StoreRecord> stores = {
            {field(fc::kPixelMode), 4, c.mode, pc},
            {field(fc::kBitsPerPixel), 4, c.bpp, pc},
            {field(fc::kLineStride), 4, c.stride * 4, pc},
            {field(fc::kLineCount), 4, ((c.size >> 10) & 0x3ff) + 1, pc},
        };
        if (((c.size >> 20) & 0x3ff) != 1) stores.push_back({field(fc::kLineCount), 4, c.lines, pc});
        stores.push_back({field(fc::kFrameBase), 4, 0xa5200000, pc});
        EXPECT_EQ(console_stores(), stores);
        // The registers in their order: control, start, size, stride.
        std::vector<u32> reads;
        for (const DeviceAccess& a : mem.device_log) reads.push_back(a.address);
        EXPECT_EQ(reads, (std::vector<u32>{fc::kFbRCtrl, fc::kFbRSof1, fc::kFbRSize, fc::kFbWLinestride}));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 0u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c031cd6u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Console, SetUpWaitsTenMillionRounds) {
    stubs.stub(0x8c031130);
    display(0, 0, 1u << 20, 1);
    prepare();
    EXPECT_GE(run_cycles(fn_8c031bf0), 10000000u);
    EXPECT_LT(run_cycles(fn_8c031bf0), 10000100u);
}

TEST_F(Console, FontSetUpStoresMetricsAndResetsCursorAndColours) {
    struct Case {
        u32 kind;
        std::vector<u32> metrics;  // cell width, cell height, wide, narrow, line
    };
    const Case cases[] = {{0, {24, 24, 24, 12, 24}}, {1, {16, 16, 16, 16, 16}},
                          {2, {8, 16, 8, 8, 16}},    {3, {8, 8, 8, 8, 8}},
                          {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mem.put32(field(fc::kMarginX), 33);
        prepare(c.kind);
        ASSERT_TRUE(run(fn_8c031130));
        std::vector<u32> written;
        for (const StoreRecord& s : console_stores()) written.push_back(u32(s.address - fc::kConsole));
        std::vector<u32> expected;
        if (!c.metrics.empty()) expected = {0x18, 0x1c, 0x20, 0x24, 0x28};
        for (u32 o : {0x14u, 0x2cu, 0x34u, 0x38u, 0x3cu}) expected.push_back(o);
        EXPECT_EQ(written, expected);
        for (std::size_t i = 0; i < c.metrics.size(); ++i)
            EXPECT_EQ(mem.get32(field(0x18 + 4 * u32(i))), c.metrics[i]);
        EXPECT_EQ(mem.get32(field(fc::kFontKind)), c.kind);
        EXPECT_EQ(mem.get32(field(fc::kTextColour)), 0xc0c0c0u);
        EXPECT_EQ(mem.get32(field(fc::kShadowColour)), 0x505050u);
        EXPECT_EQ(mem.get32(field(fc::kMarginX)), 33u);
    }
}

TEST_F(Console, CursorAndColourConversion) {
    prepare(17, 40);
    ASSERT_TRUE(run(fn_8c03120c));
    std::vector<u32> written;
    for (const StoreRecord& s : console_stores()) written.push_back(u32(s.address - fc::kConsole));
    EXPECT_EQ(written, (std::vector<u32>{fc::kCursorX, fc::kMarginX, fc::kCursorY}));
    EXPECT_EQ(mem.get32(field(fc::kMarginX)), 17u);
    EXPECT_EQ(mem.get32(field(fc::kCursorY)), 40u);

    struct Case {
        u32 mode, colour, pixel;
    };
    const Case cases[] = {{0, 0xffffff, 0x7fff}, {0, 0x0000c0, 0x18},    {1, 0xffffff, 0xffff},
                          {1, 0x123456, 0x11aa}, {2, 0xff123456, 0x123456}, {3, 0x00c0c0c0, 0xc0c0c0},
                          {4, 0x123456, 4},      {0xffffffff, 1, 0xffffffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        prepare(c.mode, c.colour);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c031298));
        EXPECT_EQ(ctx.r[0], c.pixel);
        expect_kept(before, {0});
    }
}

TEST_F(Console, ClearFillsTheFrameByItsPixelSize) {
    struct Case {
        u32 mode;
        u32 size;  // bytes per store
        u32 value;
    };
    const Case cases[] = {{0, 2, 0x18}, {1, 2, 0x18}, {2, 4, 0xc0}, {3, 4, 0xc0}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        mem.record(fc::kConsole).word(fc::kPixelMode, c.mode).word(fc::kLineStride, 4)
            .word(fc::kLineCount, 3).word(fc::kFrameBase, kFrame);
        prepare(0x0000c0);
        ASSERT_TRUE(run(fn_8c031b44));
        const auto stores = video_stores();
        ASSERT_EQ(stores.size(), c.size ? 12u : 0u);
        for (u32 i = 0; i < stores.size(); ++i) {
            EXPECT_EQ(stores[i].first, kFrame + c.size * i);
            EXPECT_EQ(stores[i].second, c.value);
        }
    }
}

TEST_F(Console, ClearStaysInVideoMemory) {
    mem.record(fc::kConsole).word(fc::kPixelMode, 2).word(fc::kLineStride, 4)
        .word(fc::kLineCount, 2).word(fc::kFrameBase, 0xa57ffff0);
    prepare(0xffffff);
    ASSERT_TRUE(run(fn_8c031b44));
    EXPECT_EQ(video_stores().size(), 4u);
    EXPECT_TRUE(mem.unmapped.empty());
}

TEST_F(Console, PrintDrawsAdvancesAndBreaksLines) {
    mem.record(fc::kConsole).word(fc::kWideAdvance, 24).word(fc::kNarrowAdvance, 12)
        .word(fc::kLineAdvance, 30).word(fc::kCursorX, 50).word(fc::kMarginX, 50).word(fc::kCursorY, 50);
    record_drawer();
    mem.put_string(kText, "A\r\n\x81\x40Z\xe0");
    prepare(kText);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c031a24));
    const std::vector<std::vector<u32>> expected = {
        {'A', 50, 50}, {0x8140, 50, 80}, {'Z', 74, 80}, {0xe000, 86, 80}};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(mem.get32(field(fc::kCursorX)), 110u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c031ab6u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c031a6au);
    EXPECT_EQ(ctx.r[14], before.r[14]);
    EXPECT_EQ(ctx.pr, before.pr);
    // Nothing is read past the zero byte that follows the final lead byte.
    for (const StoreRecord& s : mem.stores) EXPECT_NE(s.address, kText + 8);

    drawn.clear();
    for (const char* text : {"", "\r\r"}) {
        mem.put_string(kText, text);
        prepare(kText);
        ASSERT_TRUE(run(fn_8c031a24));
        EXPECT_TRUE(drawn.empty());
        EXPECT_TRUE(console_stores().empty());
    }
}

TEST_F(Console, FormattedPrintIsBoundedByItsBuffer) {
    constexpr u32 kFormat = 0x8c341000, kLong = 0x8c342000;
    allow_c_library(stubs, mem);
    stubs.allow(0x8c031a24);
    record_drawer();
    mem.record(fc::kConsole).word(fc::kNarrowAdvance, 1);
    mem.put_string(kFormat, "%d:%s");
    for (u32 length : {3u, 2000u}) {
        SCOPED_TRACE(length);
        drawn.clear();
        mem.put_string(kLong, std::string(length, 'q'));
        prepare();
        stack_args(ctx, mem, {kFormat, 7, kLong});
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c031af0));
        EXPECT_EQ(drawn.size(), std::min(length + 2, 1023u));
        EXPECT_EQ(drawn[0][0], u32('7'));
        EXPECT_EQ(mem.get32(before.r[15] - 4), before.pr);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Console, FatalMessageClearsToBlueAndPrintsFrom50And50) {
    for (u32 fn : {0x8c031bf0u, 0x8c031130u, 0x8c031b44u, 0x8c031298u, 0x8c03120cu, 0x8c031a24u})
        stubs.allow(fn);
    record_drawer();
    display(0, 0x00200000, (1u << 20) | (2u << 10), 1);  // RGB555, 3 lines of 4 pixels
    mem.put_string(kText, "ab\nc");
    prepare(kText);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c031d00));
    const auto stores = video_stores();
    ASSERT_EQ(stores.size(), 12u);
    for (auto [a, v] : stores) EXPECT_EQ(v, 0x18u);
    const std::vector<std::vector<u32>> expected = {{'a', 50, 50}, {'b', 62, 50}, {'c', 50, 74}};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(mem.get32(field(fc::kTextColour)), 0xc0c0c0u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test
