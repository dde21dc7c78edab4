// The debug UI root's service layer.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_objects.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/startup.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_01/debug_ui_class_stubs.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"
#include "tests/gen/debug_ui_classes/rows.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;
namespace rings = debug_ui_objects;

constexpr u32 kRoot = 0x8c300000, kFrame = 0x8c300400, kShell = 0x8c300800, kMenu = 0x8c300c00;
constexpr u32 kMenuList = 0x8c301000, kMenuItems = 0x8c301100, kEntryOne = 0x8c301200;
constexpr u32 kMessageBox = 0x8c301400, kFrameList = 0x8c301800, kRing = 0x8c301c00;
constexpr u32 kRingBuffer = 0x8c310000, kTarget = 0x8c302000, kClass = 0x8c302400;
constexpr u32 kHandler = 0x8c0aa000;

class DebugUiRootServices : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put32(ui::kRootWord, kRoot);
        mem.put32(kRoot + ui::kDesktop, kFrame);
        mem.put32(kRoot + ui::kCommandLine, kShell);
        mem.put32(kRoot + ui::kMessageRing, kRing);
        mem.put32(kFrame + tools::kMainFrameMenu, kMenu);
        mem.put32(kFrame + tools::kMainFrameMessageBox, kMessageBox);
        mem.put32(kFrame + ui::kChildren, kFrameList);
        mem.put32(kMenu + ui::kChildren, kMenuList);
        mem.put32(kMenuList + ui::kItems, kMenuItems);
        mem.put32(kMenuItems + 4, kEntryOne);
        // A ring of 256 messages, as the root's constructor leaves it.
        mem.put32(kRing + rings::kRingCapacity, 256);
        mem.put32(kRing + rings::kElementSize, 16);
        mem.put32(kRing + rings::kBuffer, kRingBuffer);
        mem.put32(kTarget + ui::kClassTable, kClass);
        mem.put32(kClass + 48, kHandler);
        mem.put32(kClass + 52, 8);
        fill_registers();
    }
};

TEST_F(DebugUiRootServices, EntryPointsReachTheirPartOfTheRoot) {
    struct Case {
        const char* name;
        u32 entry;
        bool r3_is_root;  // the caller sets r3 to debug_ui_root
        u32 target, r4, r5;
    };
    constexpr u32 kItem = 0x8c305000, kCommand = 0x8c306000;
    const Case cases[] = {
        {"register a command", 0x8c01b1ec, true, 0x8c02c052, kShell, kCommand},
        {"unregister a command", 0x8c01b1fe, true, 0x8c02c094, kShell, kCommand},
        {"run a line", 0x8c01b20c, false, 0x8c02c0a8, kShell, kItem},
        {"add to the submenu", 0x8c01b634, false, 0x8c019832, kEntryOne, kItem},
        {"remove from the submenu", 0x8c01b65a, false, 0x8c01988c, kEntryOne, kItem},
        {"the frame", 0x8c01b72c, false, 0x8c0189f4, kRoot, 0},
        {"pointer position out", 0x8c01b750, true, 0x8c018a0a, kRoot, kCommand},
        {"pointer position in", 0x8c01b75e, true, 0x8c018a1c, kRoot, kCommand},
        {"to the front", 0x8c01b770, false, 0x8c018b00, kRoot, kItem},
        {"focus", 0x8c01b77e, false, 0x8c018a56, kRoot, kItem},
        {"off the frame", 0x8c01b798, false, 0x8c02bcc8, kFrameList, kItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(c.target, returns(0x77));
        ctx.r[3] = c.r3_is_root ? ui::kRootWord : 0x5a000333;
        ctx.r[4] = kItem;
        ctx.r[5] = c.r3_is_root ? kCommand : 0;
        ASSERT_TRUE(run(row_fn(c.entry)));
        const auto calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], c.r4);
        if (c.r5 != 0) EXPECT_EQ(calls[0].r[1], c.r5);
        EXPECT_EQ(calls[0].pr, kCallerPr);  // a jump: the routine returns to the entry's caller
        EXPECT_EQ(ctx.r[0], 0x77u);
    }
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01b794));
    expect_kept(before, {});
}

TEST_F(DebugUiRootServices, MessageBoxArgumentsMoveOnByOne) {
    stubs.stub(0x8c02edb8, returns(3));
    ctx.r[4] = kTarget;
    ctx.r[5] = 0x8c0a0000;
    ctx.r[6] = 0x8c0a0100;
    ctx.r[7] = 0x24;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01b67e));
    const auto calls = stubs.calls_to(0x8c02edb8);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], kMessageBox);
    EXPECT_EQ(calls[0].r[1], kTarget);
    EXPECT_EQ(calls[0].r[2], 0x8c0a0000u);
    EXPECT_EQ(calls[0].r[3], 0x8c0a0100u);
    EXPECT_EQ(calls[0].stack[0], 0x24u);
    EXPECT_EQ(calls[0].stack[1], kCallerPr);
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(DebugUiRootServices, SendCallsTheHandlerWithTheAdjustedObject) {
    u32 message = 0;
    std::vector<u32> seen;
    StubResult handler;
    handler.r0 = 0xabcd;
    handler.action = [&](sh4::Ctx& c, Memory& m) {
        message = c.r[5];
        for (u32 i = 0; i < 16; i += 4) seen.push_back(m.read32(c.r[5] + i));
    };
    stubs.stub(kHandler, handler);
    ctx.r[4] = kTarget;
    ctx.r[5] = 2;
    ctx.r[6] = 0x104;
    ctx.r[7] = 0x8c0b0000;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01b3c2));
    EXPECT_EQ(ctx.r[0], 0xabcdu);
    const auto calls = stubs.calls_to(kHandler);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], kTarget + 8);
    EXPECT_EQ(seen, (std::vector<u32>{kTarget, 2, 0x104, 0x8c0b0000}));
    // 20 bytes below the pushed pr: the class table word, then the message.
    EXPECT_EQ(message, before.r[15] - 4 - 16);
    EXPECT_EQ(mem.get32(message - 4), kClass);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    stubs.calls.clear();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c01b3c2));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(DebugUiRootServices, PostAndTakeGoThroughTheRing) {
    const u32 record = 0x8c303000;
    auto post = [&](u32 target, u32 code) {
        ctx.r[4] = target;
        ctx.r[5] = code;
        ctx.r[6] = 0x1000 + code;
        ctx.r[7] = 0x2000 + code;
        ASSERT_TRUE(run(fn_8c01b39c));
        EXPECT_EQ(ctx.r[0], 0u);
    };
    auto take = [&]() {
        ctx.r[4] = record;
        EXPECT_TRUE(run(fn_8c01b3fa));
        return ctx.r[0];
    };
    for (u32 i = 0; i < 16; i += 4) mem.put32(record + i, 0xeeee);
    EXPECT_EQ(take(), 0u);
    EXPECT_EQ(mem.get32(record), 0xeeeeu);  // untouched
    post(0, 1);
    EXPECT_EQ(mem.get32(kRing + rings::kFill), 0u);
    post(kTarget, 11);
    EXPECT_EQ(mem.get32(kRing + rings::kFill), 1u);
    EXPECT_EQ(take(), 1u);
    EXPECT_EQ(mem.get32(record), kTarget);
    EXPECT_EQ(mem.get32(record + 4), 11u);
    EXPECT_EQ(mem.get32(record + 8), 0x1000u + 11);
    EXPECT_EQ(mem.get32(record + 12), 0x2000u + 11);
    EXPECT_EQ(mem.get32(kRing + rings::kFill), 0u);
    // A full ring takes no further post until one is taken.
    mem.put32(kRing + rings::kFill, 256);
    post(kTarget, 12);
    EXPECT_EQ(mem.get32(kRing + rings::kFill), 256u);
    EXPECT_EQ(take(), 1u);
    post(kTarget, 12);
    EXPECT_EQ(mem.get32(kRing + rings::kFill), 256u);
}

TEST_F(DebugUiRootServices, DefaultRecordsByIndex) {
    const std::pair<u32, u32> cases[] = {{0, 0x8c116620}, {1, 0x8c116630}, {2, 0x8c116660}, {3, 0x8c116638},
                                         {4, 0x8c116648}, {5, 0x8c116664}, {6, 0x8c116668}, {7, 0x8c11667c},
                                         {8, 0x8c116678}, {9, 0x8c116650}, {10, 10},         {0xffffffff, 0xffffffff}};
    for (const auto& [index, record] : cases) {
        ctx.r[4] = index;
        ASSERT_TRUE(run(fn_8c01b52a));
        EXPECT_EQ(ctx.r[0], record) << index;
    }
}

TEST_F(DebugUiRootServices, StackGuardReportsEachArea) {
    const u32 second = 0x8c200000;
    mem.put32(startup::kFill2Start, second);
    struct Case {
        u32 main_word, second_word;  // index of the overwritten word, or 99
        u32 expected;
    };
    const Case cases[] = {{99, 99, 0}, {3, 99, 1}, {99, 7, 2}, {0, 0, 3}, {4, 8, 0}};
    for (const Case& c : cases) {
        for (u32 i = 0; i < 8; ++i) {
            mem.put32(startup::kStackFillStart + 4 * i, i == c.main_word ? 0 : startup::kStackFillWord);
            mem.put32(second + 4 * i, i == c.second_word ? 0 : startup::kStackFillWord);
        }
        mem.put32(second + 32, c.second_word == 8 ? 0 : startup::kStackFillWord);
        ASSERT_TRUE(run(fn_8c01b7b2));
        EXPECT_EQ(ctx.r[0], c.expected) << c.main_word << " " << c.second_word;
    }
}

TEST_F(DebugUiRootServices, HeapFrontEndsRecordTheirCaller) {
    stubs.stub(0x8c0164f2, returns(0x8c400020));
    stubs.stub(0x8c0165e8, returns(0x8c400040));
    ctx.r[4] = 100;
    ASSERT_TRUE(run(fn_8c01b82c));
    EXPECT_EQ(mem.get32(debug_heap::kCaller), kCallerPr);
    EXPECT_EQ(ctx.r[0], 0x8c400020u);
    EXPECT_EQ(stubs.calls_to(0x8c0164f2)[0].r[0], 100u);
    ctx.r[4] = 0x8c400020;
    ctx.r[5] = 200;
    ctx.pr = 0x8c7ff00c;
    ASSERT_TRUE(run(fn_8c01b854));
    EXPECT_EQ(ctx.r[0], 0x8c400040u);
    const auto resize = stubs.calls_to(0x8c0165e8);
    ASSERT_EQ(resize.size(), 1u);
    EXPECT_EQ(resize[0].r[0], 0x8c400020u);
    EXPECT_EQ(resize[0].r[1], 200u);
    // Through a class's allocation stub, the site is the stub's caller.
    mem.put32(debug_heap::kCaller, 0);
    ctx.r[4] = 268;
    ASSERT_TRUE(run(fn_8c02cc70));
    EXPECT_EQ(mem.get32(debug_heap::kCaller), kCallerPr);
    EXPECT_EQ(stubs.calls_to(0x8c0164f2).back().r[0], 268u);
}

}  // namespace
}  // namespace orvex::gen::test
