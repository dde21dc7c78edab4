// The debug UI's text output and formatted text output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_00/debug_ui_print.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kRoot = 0x8c300000, kFrame = 0x8c300400, kWindow = 0x8c300800, kConsole = 0x8c301000;
constexpr u32 kText = 0x8c302000, kFormat = 0x8c302400, kLong = 0x8c303000;
constexpr u32 kConsoleWrite = 0x8c02ddba, kSerialWrite = 0x8c0304ee;

class DebugUiPrint : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        StubResult console;
        console.action = [this](sh4::Ctx& c, Memory&) { console_texts.push_back(mem.get_string(c.r[5], 4096)); };
        stubs.stub(kConsoleWrite, console);
        StubResult serial;
        serial.action = [this](sh4::Ctx& c, Memory&) { serial_texts.push_back(mem.get_string(c.r[4], 4096)); };
        stubs.stub(kSerialWrite, serial);
        mem.put32(kRoot + ui::kDesktop, kFrame);
        mem.put32(kFrame + tools::kMainFrameConsoleWindow, kWindow);
        mem.put32(kWindow + tools::kConsoleWindowConsole, kConsole);
        fill_registers();
    }
    void stack_args(std::initializer_list<u32> words) {
        ctx.r[15] = kStackTop - 4 * u32(words.size());
        u32 a = ctx.r[15];
        for (u32 w : words) {
            mem.put32(a, w);
            a += 4;
        }
    }

    std::vector<std::string> console_texts, serial_texts;
};

TEST_F(DebugUiPrint, TextGoesToTheConsoleWidgetAndOnRequestToTheSerialConsole) {
    struct Case {
        const char* name;
        u32 root, window, console, flags;
        bool to_console, to_serial;
    };
    const Case cases[] = {
        {"no UI, serial copy", 0, kWindow, kConsole, 4, false, true},
        {"no UI, no serial copy", 0, kWindow, kConsole, 0xfb, false, false},
        {"console, no serial copy", kRoot, kWindow, kConsole, 0xfb, true, false},
        {"console and serial copy", kRoot, kWindow, kConsole, 4, true, true},
        {"no console window", kRoot, 0, kConsole, 4, false, true},
        {"a window without its widget", kRoot, kWindow, 0, 4, false, true},
    };
    mem.put_string(kText, "line one\nline two");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console_texts.clear();
        serial_texts.clear();
        stubs.calls.clear();
        mem.put32(ui::kRootWord, c.root);
        mem.put32(kFrame + tools::kMainFrameConsoleWindow, c.window);
        mem.put32(kWindow + tools::kConsoleWindowConsole, c.console);
        mem.put32(ui::kConfigFlags, c.flags);
        ctx.r[4] = kText;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01b42e));
        EXPECT_EQ(console_texts, c.to_console ? std::vector<std::string>{"line one\nline two"}
                                              : std::vector<std::string>{});
        EXPECT_EQ(serial_texts, c.to_serial ? std::vector<std::string>{"line one\nline two"}
                                            : std::vector<std::string>{});
        if (c.to_console) {
            EXPECT_EQ(stubs.calls_to(kConsoleWrite)[0].r[0], kConsole);
            EXPECT_EQ(stubs.calls_to(kConsoleWrite)[0].pr, 0x8c01b468u);
        }
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(DebugUiPrint, FormattedTextIsBoundedByItsBuffer) {
    mem.put32(ui::kRootWord, kRoot);
    struct Case {
        const char* name;
        std::string format, argument;
        std::string expected;
    };
    const Case cases[] = {
        {"no conversions", "plain text", "", "plain text"},
        {"a number and a string", "n=%d %s", "abc", "n=42 abc"},
        {"1023 characters whole", "%s", std::string(1023, 'y'), std::string(1023, 'y')},
        {"2000 characters cut at 1023", "%s", std::string(2000, 'x'), std::string(1023, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console_texts.clear();
        stubs.calls.clear();
        mem.put_string(kFormat, c.format);
        mem.put_string(kLong, c.argument);
        if (c.format == "n=%d %s")
            stack_args({kFormat, 42, kLong});
        else
            stack_args({kFormat, kLong});
        const u32 sp = ctx.r[15];
        mem.put32(sp - 4 - 1024 - 4, 0x12345678);  // just below the buffer
        ASSERT_TRUE(run(fn_8c01b49c));
        EXPECT_EQ(console_texts, std::vector<std::string>{c.expected});
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(mem.get32(sp - 4), kCallerPr);  // the frame: pr above the 1024-byte buffer
        const auto written = stubs.calls_to(kConsoleWrite);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].r[1], sp - 4 - 1024);
    }
}

}  // namespace
}  // namespace orvex::gen::test
