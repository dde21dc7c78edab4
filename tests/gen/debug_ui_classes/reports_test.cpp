// The report routines and the pointer-input handler the debug UI start-up installs.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_reports.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kRoot = 0x8c300000;
constexpr u32 kPrint = 0x8c01b49c, kText = 0x8c01b42e, kSprintf = 0x8c0fc934;
constexpr u32 kAnalog = 0x8c022874, kDigital = 0x8c022840, kSerialService = 0x8c02fb92;

class DebugUiReports : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        StubResult print;
        print.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u32> words;
            for (u32 i = 0; i < 4; ++i) words.push_back(m.read32(c.r[15] + 4 * i));
            printed.push_back(words);
        };
        stubs.stub(kPrint, print);
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory&) { texts.push_back(c.r[4]); };
        stubs.stub(kText, text);
        stubs.stub(tools::kFramebufferText);
        stubs.stub(kSerialService);
        mem.put32(ui::kRootWord, kRoot);
        fill_registers();
    }
    std::vector<std::vector<u32>> printed;
    std::vector<u32> texts;
};

TEST_F(DebugUiReports, GraphicsReportsByCode) {
    const u32 code = 0x8c14ab94;
    struct Case {
        u32 code;
        u32 format;
        bool shown;
    };
    const Case cases[] = {{1, 0x8c109220, false}, {2, 0x8c109240, true}, {3, 0x8c109294, false},
                          {4, 0x8c1092b4, false}, {5, 0x8c1092d8, false}, {0, 0x8c1092d8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        printed.clear();
        stubs.calls.clear();
        mem.put32(code, c.code);
        ctx.r[4] = code;
        ASSERT_TRUE(run(fn_8c01aace));
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0][0], c.format);
        if (c.format == tools::kGraphicsReportFormat) EXPECT_EQ(printed[0][1], c.code);
        const auto shown = stubs.calls_to(tools::kFramebufferText);
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (c.shown) EXPECT_EQ(shown[0].r[0], tools::kGraphicsFatalText);
    }
}

TEST_F(DebugUiReports, ExceptionReportNamesTheException) {
    std::vector<u32> words;
    StubResult sprintf;
    sprintf.action = [&](sh4::Ctx& c, Memory& m) {
        words = {c.r[4]};
        for (u32 i = 0; i < 6; ++i) words.push_back(m.read32(c.r[15] + 4 * i));
    };
    stubs.stub(kSprintf, sprintf);
    mem.put_words(0x8c031d5c, {0x11, 0x33, 0x22});  // +0, +4 (0x8c031d60), +8 (0x8c031d64)
    const std::pair<u32, u32> cases[] = {{0x040, 0x8c1092f8}, {0x0e0, 0x8c109360}, {0x1a0, 0x8c1093b4},
                                         {0x01c, 0x8c1093c4}};
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        stubs.calls.clear();
        texts.clear();
        ctx.r[4] = code;
        ctx.r[5] = 0x8c0abcde;
        const u32 sp = ctx.r[15];
        ASSERT_TRUE(run(fn_8c01ab4c));
        const u32 buffer = sp - 4 - 256;
        EXPECT_EQ(words, (std::vector<u32>{buffer, tools::kExceptionFormat, name, 0x8c0abcde, 0x11, 0x22, 0x33}));
        EXPECT_EQ(texts, std::vector<u32>{buffer});
        EXPECT_EQ(stubs.calls_to(tools::kFramebufferText)[0].r[0], buffer);
    }
}

TEST_F(DebugUiReports, HeapReportsKindNinePlainOthersFormatted) {
    mem.put_words(0x8c116514, {0x8c0b0000, 0x8c0b0010});
    mem.put32(0x8c116514 + 4 * 9, 0x8c0b0090);
    mem.put_words(0x8c1164e8, {0x8c0c0000, 0x8c0c0010, 0x8c0c0020});
    mem.put32(0x8c1164e8 + 4 * 11, 0x8c0c00b0);
    const u32 text = 0x8c0d0000;
    ctx.r[4] = 9;
    ctx.r[5] = 11;
    ctx.r[6] = text;
    ASSERT_TRUE(run(fn_8c01ac5c));
    EXPECT_EQ(texts, std::vector<u32>{text});
    EXPECT_TRUE(printed.empty());
    texts.clear();
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ctx.r[6] = text;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01ac5c));
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(printed, (std::vector<std::vector<u32>>{{tools::kHeapReportFormat, 0x8c0c0020, 0x8c0b0010, text}}));
    for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
}

TEST_F(DebugUiReports, PointerInputCopiesTheFirstPortWithData) {
    const u32 ports[] = {0x10, 0x20, 0x30, 0x40};
    for (u32 i = 0; i < 4; ++i) mem.put32(tools::kInputPorts + 4 * i, ports[i]);
    auto analog = [](u32 port) { return 0x8c310000 + port * 0x100; };
    auto digital = [](u32 port) { return 0x8c320000 + port * 0x100; };
    StubResult a;
    a.action = [&](sh4::Ctx& c, Memory&) { c.r[0] = analog(c.r[4]); };
    stubs.stub(kAnalog, a);
    StubResult d;
    d.action = [&](sh4::Ctx& c, Memory&) { c.r[0] = digital(c.r[4]); };
    stubs.stub(kDigital, d);
    auto port_data = [&](u32 port, bool data, u8 flags) {
        mem.put8(digital(port) + 20, data ? 1 : 0);
        mem.put8(analog(port), flags);
        mem.put16(analog(port) + 2, u16(-5 - s32(port)));
        mem.put16(analog(port) + 4, u16(port));
        mem.put16(analog(port) + 6, 0x8000);
        mem.put32(digital(port), 0xa0 + port);
        mem.put32(digital(port) + 8, 0xb0 + port);
        mem.put32(digital(port) + 12, 0xc0 + port);
    };
    struct Case {
        const char* name;
        std::vector<bool> data;
        u8 flags;
        u32 copied;  // 0: none
    };
    const Case cases[] = {
        {"no port has data", {false, false, false, false}, 0, 0},
        {"the third port", {false, false, true, false}, 0, 0x30},
        {"two ports: the first in list order", {false, true, false, true}, 0, 0x20},
        {"readings flagged away", {true, false, false, false}, 7, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 4; ++i) port_data(ports[i], c.data[i], c.flags);
        for (u32 w = 144; w < 168; w += 4) mem.put32(kRoot + w, 0xeeee);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c01aca2));
        EXPECT_EQ(stubs.calls_to(kSerialService).size(), 1u);
        std::vector<u32> words;
        for (u32 w = 144; w < 168; w += 4) words.push_back(mem.get32(kRoot + w));
        std::vector<u32> expected(6, 0xeeee);
        if (c.copied != 0) {
            if ((c.flags & 1) == 0) expected[0] = u32(-5 - s32(c.copied));
            if ((c.flags & 2) == 0) expected[1] = c.copied;
            if ((c.flags & 4) == 0) expected[2] = 0xffff8000;
            expected[3] = 0xb0 + c.copied;
            expected[4] = 0xc0 + c.copied;
            expected[5] = 0xa0 + c.copied;
        }
        EXPECT_EQ(words, expected);
    }
    mem.put32(ui::kRootWord, 0);
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c01aca2));
    EXPECT_EQ(stubs.calls_to(kSerialService).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(kAnalog).empty());
}

}  // namespace
}  // namespace orvex::gen::test
