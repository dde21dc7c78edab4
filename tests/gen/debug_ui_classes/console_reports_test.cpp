// The debug console's report commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_01/debug_console_reports.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kRoot = 0x8c300000, kShell = 0x8c300400, kList = 0x8c300800, kItems = 0x8c300c00;
constexpr u32 kPrint = 0x8c01b49c, kText = 0x8c01b42e;

class DebugConsoleReports : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        StubResult print;
        print.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u32> words;
            for (u32 i = 0; i < 8; ++i) words.push_back(m.read32(c.r[15] + 4 * i));
            printed.push_back(words);
            if (words[0] == tools::kScanFoundFormat)
                found.push_back({mem.get_string(words[2]), mem.get_string(words[3]), mem.get_string(words[4])});
        };
        stubs.stub(kPrint, print);
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory&) { texts.push_back(c.r[4]); };
        stubs.stub(kText, text);
        mem.put32(ui::kRootWord, kRoot);
        mem.put32(kRoot + ui::kCommandLine, kShell);
        mem.put32(kShell + tools::kShellCommandList, kList);
        mem.put32(kList + ui::kItems, kItems);
        fill_registers();
    }
    void handler(sh4::GuestFn fn, u32 slots = 0x8c2f0000) {
        ctx.r[4] = 2;
        ctx.r[5] = slots;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0u);
    }
    std::vector<std::vector<u32>> printed;
    std::vector<std::vector<std::string>> found;
    std::vector<u32> texts;
};

TEST_F(DebugConsoleReports, CommandListPrintsEveryCommand) {
    for (u32 count : {0u, 3u}) {
        printed.clear();
        texts.clear();
        mem.put32(kList + ui::kCount, count);
        for (u32 i = 0; i < count; ++i) mem.put32(kItems + 4 * i, 0x8c301000 + 0x100 * i);
        handler(fn_8c02c162);
        EXPECT_EQ(texts, std::vector<u32>{tools::kCommandListHeading});
        ASSERT_EQ(printed.size(), count);
        for (u32 i = 0; i < count; ++i) {
            EXPECT_EQ(printed[i][0], tools::kCommandLineFormat);
            EXPECT_EQ(printed[i][1], 0x8c301004 + 0x100 * i);
            EXPECT_EQ(printed[i][2], 0x8c301014 + 0x100 * i);
        }
    }
}

TEST_F(DebugConsoleReports, MemoryScanFindsLinesWithBothMarkers) {
    mem.put_string(tools::kScanMarkerA, "<A>");
    mem.put_string(tools::kScanMarkerB, "<B>");
    const u32 text = 0x8c200000;
    const std::string lines = "\nonly <A> here\n<A>first <B>12345second\nx <B>67890b <A>a\n" +
                              std::string(248, 'y') + "<A><B>\nshort\n" + std::string(247, 'z') + "<A><B>\n\n";
    for (u32 i = 0; i < lines.size(); ++i) mem.put8(text + i, u8(lines[i]));
    handler(fn_8c02c256);
    // A line of 253 bytes is checked, one of 254 is skipped with the byte after its newline. Printed: the line (up to the byte before
    // the first marker, zeroed), the first marker and the text five bytes into the second.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], (std::vector<std::string>{"<A>first", "<A>first", "345second"}));
    EXPECT_EQ(found[1], (std::vector<std::string>{"x", "<A>a", "890b"}));
    EXPECT_EQ(found[2][0], std::string(246, 'z'));  // its B + 5 lies past the 256-byte buffer
    EXPECT_EQ(found[2][1], "<A");
    EXPECT_EQ(texts, std::vector<u32>{tools::kScanEnd});
    EXPECT_EQ(printed[0][1], text + 14);  // the address of the newline in front of the line
}

TEST_F(DebugConsoleReports, FreeMemoryDateFileRequestAndHalt) {
    StubResult system;
    system.action = [](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[4], 1000);
        m.write32(c.r[5], 600);
    };
    stubs.stub(0x8c0218ca, system);
    StubResult debug;
    debug.action = [](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[4], 2000);
        m.write32(c.r[5], 700);
    };
    stubs.stub(0x8c016332, debug);
    handler(fn_8c02c314);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(std::vector<u32>(printed[0].begin(), printed[0].begin() + 2),
              (std::vector<u32>{tools::kSystemHeapFormat, 1000}));
    EXPECT_EQ(std::vector<u32>(printed[1].begin(), printed[1].begin() + 2),
              (std::vector<u32>{tools::kDebugHeapFormat, 2000}));

    printed.clear();
    stubs.stub(0x8c039e78);
    StubResult clock;
    clock.action = [](sh4::Ctx& c, Memory& m) {
        m.write16(c.r[4], 2026);
        for (u32 i = 2; i < 8; ++i) m.write8(c.r[4] + i, u8(i == 7 ? 5 : 10 + i));
    };
    stubs.stub(0x8c039ea2, clock);
    for (u32 i = 0; i < 7; ++i) mem.put32(tools::kWeekdayNames + 4 * i, 0x8c0d0000 + i);
    handler(fn_8c02c6d8);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], (std::vector<u32>{tools::kDateFormat, 2026, 12, 13, 0x8c0d0005, 14, 15, 16}));

    for (u32 result : {0u, 0xffffffe1u}) {
        printed.clear();
        stubs.stub(0x8c02058c, returns(result));
        mem.put32(0x8c2f0004, 0x8c2f0100);
        handler(fn_8c02c6b4);
        EXPECT_EQ(stubs.calls_to(0x8c02058c).back().r[0], 0x8c2f0100u);
        EXPECT_EQ(printed.size(), result ? 1u : 0u);
        if (result) EXPECT_EQ(printed[0][0], tools::kFileRequestFailed);
    }

    stubs.allow(0x8c04ea6a);
    hooks.poll_every_check = true;
    hooks.poll_budget = hooks.polls.size() + 12;
    ctx.deadline = 0;
    ctx.pr = kCallerPr;
    EXPECT_THROW(run_checked([&] { fn_8c02c920(ctx, mem); }), PollBudgetExceeded);
    EXPECT_EQ(hooks.polls.back().pc, 0x8c04ea6cu);
}

}  // namespace
}  // namespace orvex::gen::test
