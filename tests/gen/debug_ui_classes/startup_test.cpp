// Bringing the debug UI up and taking it down.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_00/debug_ui_startup.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kArea = 0x8c500000, kRootBlock = 0x8c300000, kFrame = 0x8c300800, kRecord = 0x8c2f0000;
constexpr u32 kRootClass = 0x8c2f0100, kRootDestroy = 0x8c0aa000;
constexpr u32 kGuestAlloc = 0x8c02193a, kGuestFree = 0x8c021a08, kFill = 0x8c022bb4, kPrint = 0x8c01b49c;
constexpr u32 kHeapInit = 0x8c016188, kHeapDown = 0x8c016270, kHeapAlloc = 0x8c0164f2;
constexpr u32 kRootCtor = 0x8c018358, kMembers = 0x8c018554, kFrameOf = 0x8c0189f4, kActivate = 0x8c018b50;
constexpr u32 kRegister = 0x8c0390fc, kRemove = 0x8c0394b4, kPhase8 = 0x8c026e20, kTicks = 0x8c021dfe;
constexpr u32 kSerialClear = 0x8c02fac0, kSerialStart = 0x8c02ff24, kSerialMode = 0x8c0300f6;
constexpr u32 kMonitor = 0x8c0307f8, kCatchers = 0x8c030ed4, kRestore = 0x8c031050, kSerialStop = 0x8c030006;

class DebugUiStartup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        StubResult print;
        print.action = [this](sh4::Ctx& c, Memory& m) { printed.push_back({m.read32(c.r[15]), m.read32(c.r[15] + 4)}); };
        stubs.stub(kPrint, print);
        stubs.stub(kGuestAlloc, returns(kArea));
        for (u32 a : {kGuestFree, kFill, kHeapInit, kHeapDown, kMembers, kActivate, kRemove, kPhase8, kSerialClear,
                      kSerialStart, kSerialMode, kCatchers, kRestore, kSerialStop})
            stubs.stub(a);
        stubs.stub(kHeapAlloc, returns(kRootBlock));
        stubs.stub(kRootCtor, returns(kRootBlock));
        stubs.stub(kFrameOf, returns(kFrame));
        stubs.stub(kRegister, returns(0x77));
        stubs.stub(kMonitor, returns(1));
        for (u32 i = 0; i < 6; ++i) mem.put32(kFrame + tools::kStandardWindows[i][1], 0x8c600000 + i);
        fill_registers();
    }
    void config_record(u32 size, u32 flags, u32 area, u32 area_size) {
        mem.put_words(kRecord, {size, flags, area, area_size, 5, 2});
    }
    u32 config(u32 offset) const { return mem.get32(ui::kConfig + offset); }
    u32 start(u32 record) {
        ctx.r[4] = record;
        EXPECT_TRUE(run(fn_8c01ad98));
        return ctx.r[0];
    }
    std::vector<u32> activated() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kActivate)) {
            EXPECT_EQ(c.r[0], kRootBlock);
            EXPECT_EQ(c.r[2], 1u);
            out.push_back(c.r[1]);
        }
        return out;
    }
    std::vector<std::vector<u32>> printed;
};

TEST_F(DebugUiStartup, DefaultsWithoutARecord) {
    mem.put32(ui::kConfig + tools::kConfigWorkAreaSize, 0x1234);
    EXPECT_EQ(start(0), 0x77u);
    EXPECT_EQ(config(tools::kConfigFlagsWord), 7u);
    EXPECT_EQ(config(tools::kConfigWorkArea), kArea);
    EXPECT_EQ(config(tools::kConfigWorkAreaSize), 0x28000u);
    EXPECT_EQ(config(tools::kConfigTextSize), 1u);
    EXPECT_EQ(mem.get32(tools::kWorkAreaExternal), 0u);
    EXPECT_EQ(stubs.calls_to(kGuestAlloc)[0].r[0], 0x28000u);
    EXPECT_EQ(stubs.calls_to(kSerialClear).size(), 1u);
    const auto fill = stubs.calls_to(kFill);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(std::vector<u32>(fill[0].r, fill[0].r + 3), (std::vector<u32>{kArea, 0, 0x5000}));
    EXPECT_EQ(stubs.calls_to(kSerialStart)[0].r[0], kArea);
    EXPECT_EQ(stubs.calls_to(kSerialStart)[0].r[1], 1024u);
    EXPECT_EQ(stubs.calls_to(kSerialMode)[0].r[0], 13u);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], (std::vector<u32>{0x8c109410, 0x8c109434}));
    EXPECT_EQ(printed[1][0], 0x8c10943cu);
    EXPECT_EQ(printed[2], (std::vector<u32>{0x8c10946c, 1024}));
    const auto heap = stubs.calls_to(kHeapInit);
    ASSERT_EQ(heap.size(), 1u);
    EXPECT_EQ(std::vector<u32>(heap[0].r, heap[0].r + 3), (std::vector<u32>{kArea + 1024, 0x28000 - 1024, 0x8c01ac5c}));
    EXPECT_TRUE(stubs.calls_to(kMonitor).empty());
    EXPECT_EQ(stubs.calls_to(kHeapAlloc)[0].r[0], 168u);
    EXPECT_EQ(mem.get32(debug_heap::kCaller), 0x8c01ae8au);  // the root's block names the start-up
    EXPECT_EQ(mem.get32(ui::kRootWord), kRootBlock);
    EXPECT_EQ(stubs.calls_to(kMembers)[0].r[0], kRootBlock);
    EXPECT_TRUE(stubs.calls_to(kPhase8).empty());
    EXPECT_TRUE(stubs.calls_to(kCatchers).empty());
    EXPECT_TRUE(activated().empty());
    const auto reg = stubs.calls_to(kRegister);
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(std::vector<u32>(reg[0].r, reg[0].r + 4), (std::vector<u32>{0x900, 0x8c01aca2, 0xc0, 0}));
    EXPECT_EQ(mem.get32(tools::kInputIrqHandle), 0x77u);
}

TEST_F(DebugUiStartup, RecordsChooseAreaFlagsAndWindows) {
    struct Case {
        const char* name;
        u32 size, flags, area, area_size;
        bool allocated;
        u32 used_size;
        std::vector<u32> windows;
    };
    const Case cases[] = {
        {"a caller's area", 24, 0, 0x8c580000, 0x10000, false, 0x10000, {}},
        {"an area to allocate", 24, 0, 0, 0x10000, true, 0x28000, {}},
        {"size 23: defaults", 23, 0x2100, 0x8c580000, 0x10000, true, 0x28000, {}},
        {"size 25: defaults", 25, 0x2100, 0x8c580000, 0x10000, true, 0x28000, {}},
        {"windows of bits 8 and 13", 24, 0x2100, 0x8c580000, 0x10000, false, 0x10000, {0x8c600000, 0x8c600005}},
        {"every window", 24, 0x3f00, 0x8c580000, 0x10000, false, 0x10000,
         {0x8c600000, 0x8c600001, 0x8c600002, 0x8c600003, 0x8c600004, 0x8c600005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        config_record(c.size, c.flags, c.area, c.area_size);
        start(kRecord);
        EXPECT_EQ(stubs.calls_to(kGuestAlloc).size(), c.allocated ? 1u : 0u);
        EXPECT_EQ(config(tools::kConfigWorkAreaSize), c.used_size);
        EXPECT_EQ(mem.get32(tools::kWorkAreaExternal), c.allocated ? 0u : 1u);
        EXPECT_EQ(stubs.calls_to(kFill)[0].r[2], c.used_size / 8);
        EXPECT_EQ(activated(), c.windows);
        EXPECT_EQ(stubs.calls_to(kSerialStart).size(), c.size == 24 ? 0u : 1u);
    }
}

TEST_F(DebugUiStartup, MonitorAndReportRoutinesByFlag) {
    for (u32 monitor : {1u, 0u}) {
        stubs.calls.clear();
        printed.clear();
        stubs.stub(kMonitor, returns(monitor));
        config_record(24, 0x18, 0x8c580000, 0x10000);
        start(kRecord);
        ASSERT_EQ(printed.size(), 5u);
        EXPECT_EQ(printed[3][0], 0x8c109498u);
        EXPECT_EQ(printed[4][0], monitor == 1 ? 0x8c1094b4u : 0x8c1094c4u);
        EXPECT_EQ(stubs.calls_to(kPhase8)[0].r[0], 0x8c01aaceu);
        EXPECT_EQ(stubs.calls_to(kCatchers)[0].r[0], 0x8c01ab4cu);
    }
}

TEST_F(DebugUiStartup, MissingWorkAreaOrRootStopsEarly) {
    stubs.stub(kGuestAlloc, returns(0));
    EXPECT_EQ(start(0), 0u);
    EXPECT_TRUE(stubs.calls_to(kFill).empty());
    EXPECT_TRUE(stubs.calls_to(kHeapInit).empty());
    EXPECT_TRUE(stubs.calls_to(kRegister).empty());
    stubs.calls.clear();
    stubs.stub(kHeapAlloc, returns(0));
    config_record(24, 0x2100, 0x8c580000, 0x10000);
    EXPECT_EQ(start(kRecord), 0x77u);
    EXPECT_EQ(mem.get32(ui::kRootWord), 0u);
    EXPECT_TRUE(stubs.calls_to(kRootCtor).empty());
    EXPECT_TRUE(stubs.calls_to(kMembers).empty());
    EXPECT_TRUE(stubs.calls_to(kFrameOf).empty());
    EXPECT_TRUE(activated().empty());
    EXPECT_EQ(stubs.calls_to(kRegister).size(), 1u);
}

TEST_F(DebugUiStartup, ShutDownUndoesTheStartUpAndSettles) {
    struct Case {
        const char* name;
        u32 flags, root, external;
    };
    const Case cases[] = {
        {"defaults", 7, kRootBlock, 0},
        {"reports, caller's area", 0x10, kRootBlock, 1},
        {"no root", 0, 0, 1},
    };
    mem.put32(kRootBlock + ui::kClassTable, kRootClass);
    mem.put32(kRootClass, kRootDestroy);
    mem.put32(kRootClass + 4, 0);
    stubs.stub(kRootDestroy);
    hooks.poll_every_check = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        hooks.polls.clear();
        // 0 at the start, then 12800, 64000 and 100000 scaled.
        stubs.script(kTicks, {returns(1000), returns(11000), returns(51000), returns(79125)});
        mem.put32(ui::kConfig + tools::kConfigFlagsWord, c.flags);
        mem.put32(ui::kConfig + tools::kConfigWorkArea, kArea);
        mem.put32(ui::kRootWord, c.root);
        mem.put32(tools::kWorkAreaExternal, c.external);
        mem.put32(tools::kInputIrqHandle, 0x77);
        ctx.deadline = 0;
        ASSERT_TRUE(run(fn_8c01afe0));
        EXPECT_EQ(stubs.calls_to(kRemove)[0].r[0], 0x77u);
        EXPECT_EQ(stubs.calls_to(kRestore).size(), c.flags & 0x10 ? 1u : 0u);
        if (c.flags & 0x10) EXPECT_EQ(stubs.calls_to(kPhase8)[0].r[0], 0u);
        const auto destroy = stubs.calls_to(kRootDestroy);
        ASSERT_EQ(destroy.size(), c.root ? 1u : 0u);
        if (c.root) {
            EXPECT_EQ(destroy[0].r[0], kRootBlock);
            EXPECT_EQ(destroy[0].r[1], 1u);
        }
        EXPECT_EQ(mem.get32(ui::kRootWord), 0u);
        EXPECT_EQ(stubs.calls_to(kHeapDown).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kTicks).size(), 4u);
        u32 waits = 0;
        for (const PollRecord& p : hooks.polls) waits += p.pc == 0x8c01b02c;
        EXPECT_EQ(waits, 2u);
        EXPECT_EQ(stubs.calls_to(kSerialStop).size(), c.flags & 4 ? 1u : 0u);
        const auto freed = stubs.calls_to(kGuestFree);
        ASSERT_EQ(freed.size(), c.external ? 0u : 1u);
        if (!c.external) EXPECT_EQ(freed[0].r[0], kArea);
    }
}

}  // namespace
}  // namespace orvex::gen::test
