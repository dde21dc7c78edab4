// One debug UI step: guard reports, the fatal stop, the drawing's render state and the timing.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_step.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kRoot = 0x8c300000, kFatalBuffer = 0x8c400020;
constexpr u32 kGuardCheck = 0x8c01b7b2, kPrint = 0x8c01b49c, kProcess = 0x8c0188a4, kDraw = 0x8c0189b8;
constexpr u32 kSelectState = 0x8c01049c, kTicks = 0x8c021dfe, kAllocate = 0x8c01b82c, kSprintf = 0x8c0fc934;
constexpr u32 kFramebufferText = 0x8c031d00, kRelease = 0x8c01647e;
constexpr u32 kIntact = 0x8c0a0000, kArea1 = 0x8c0a0010, kArea2 = 0x8c0a0020;

class DebugUiStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put32(ui::kRootWord, kRoot);
        mem.put32(kRoot + ui::kFrameStatus, 0x5a5a);
        mem.put_words(tools::kGuardNames, {kIntact, kArea1, kArea2});
        StubResult print;
        print.action = [this](sh4::Ctx& c, Memory& m) { printed.push_back({m.read32(c.r[15]), m.read32(c.r[15] + 4)}); };
        stubs.stub(kPrint, print);
        StubResult sprintf;
        sprintf.action = [this](sh4::Ctx& c, Memory& m) {
            fatal = {c.r[4], m.read32(c.r[15]), m.read32(c.r[15] + 4), m.read32(c.r[15] + 8)};
        };
        stubs.stub(kSprintf, sprintf);
        stubs.stub(kProcess);
        StubResult draw;
        draw.action = [this](sh4::Ctx&, Memory& m) { flags_while_drawn = m.read32(tools::kRenderFlags); };
        stubs.stub(kDraw, draw);
        stubs.stub(kSelectState);
        stubs.stub(kAllocate, returns(kFatalBuffer));
        stubs.stub(kFramebufferText);
        stubs.stub(kRelease);
        fill_registers();
    }

    std::vector<std::vector<u32>> printed;
    std::vector<u32> fatal;
    u32 flags_while_drawn = 0xffffffff;
};

TEST_F(DebugUiStep, ATimedStepProcessesDrawsAndRecordsItsDuration) {
    struct Case {
        u32 t0, t1, duration;
    };
    for (const Case& c : {Case{1000, 1100, 128}, Case{5, 6, 1}, Case{0xfffffff0, 0x10, 40}}) {
        stubs.script(kTicks, {returns(c.t0), returns(c.t1)});
        stubs.stub(kGuardCheck, returns(0));
        stubs.calls.clear();
        printed.clear();
        mem.put32(tools::kRenderFlags, 0x400);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01b1a4));
        EXPECT_EQ(ctx.r[0], 0x5a5au);
        EXPECT_EQ(mem.get32(kRoot + ui::kFrameTime), c.duration) << c.t1 - c.t0;
        EXPECT_TRUE(printed.empty());
        ASSERT_EQ(stubs.calls_to(kProcess).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kProcess)[0].r[0], kRoot);
        EXPECT_EQ(stubs.calls_to(kDraw)[0].r[0], kRoot);
        const auto states = stubs.calls_to(kSelectState);
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0].r[0], 2u);
        EXPECT_EQ(states[1].r[0], 0u);
        EXPECT_EQ(flags_while_drawn, 0u);
        EXPECT_EQ(mem.get32(tools::kRenderFlags), 0x400u);
        EXPECT_EQ(mem.get32(tools::kSavedRenderFlags), 0x400u);
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(DebugUiStep, DamagedGuardsAreReportedAndTheStepGoesOnWithoutTheFatalBit) {
    struct Case {
        u32 status;
        std::vector<std::vector<u32>> lines;
    };
    const Case cases[] = {
        {1, {{tools::kGuardReportFormat, kArea1}}},
        {2, {{tools::kGuardReportFormat, kArea2}}},
        {3, {{tools::kGuardReportFormat, kArea1}, {tools::kGuardReportFormat, kArea2}}},
    };
    mem.put32(ui::kConfigFlags, 0xffffffef);
    for (const Case& c : cases) {
        stubs.stub(kGuardCheck, returns(c.status));
        printed.clear();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c01b07e));
        EXPECT_EQ(printed, c.lines) << c.status;
        EXPECT_EQ(ctx.r[0], 0x5a5au);
        EXPECT_EQ(stubs.calls_to(kProcess).size(), 1u);
        EXPECT_TRUE(stubs.calls_to(kAllocate).empty());
    }
}

TEST_F(DebugUiStep, WithTheFatalBitADamagedGuardStopsTheSystem) {
    struct Case {
        u32 status;
        std::vector<u32> message;  // buffer, format, first name, second name
    };
    const Case cases[] = {
        {1, {kFatalBuffer, tools::kGuardFatalFormat, kArea1, kIntact}},
        {2, {kFatalBuffer, tools::kGuardFatalFormat, kIntact, kArea2}},
        {3, {kFatalBuffer, tools::kGuardFatalFormat, kArea1, kArea2}},
    };
    mem.put32(ui::kConfigFlags, tools::kConfigGuardFatal);
    hooks.poll_every_check = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        stubs.stub(kGuardCheck, returns(c.status));
        stubs.calls.clear();
        fatal.clear();
        hooks.polls.clear();
        hooks.poll_budget = 20;
        ctx.deadline = 0;
        ctx.pr = kCallerPr;
        EXPECT_THROW(run_checked([&] { fn_8c01b07e(ctx, mem); }), PollBudgetExceeded);
        EXPECT_EQ(fatal, c.message);
        EXPECT_EQ(stubs.calls_to(kAllocate)[0].r[0], 1024u);
        EXPECT_EQ(stubs.calls_to(kFramebufferText)[0].r[0], kFatalBuffer);
        EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], kFatalBuffer);
        EXPECT_TRUE(stubs.calls_to(kProcess).empty());
        ASSERT_GE(hooks.polls.size(), 10u);
        EXPECT_EQ(hooks.polls.back().pc, 0x8c01b110u);  // the wait serves interrupts
    }
}

}  // namespace
}  // namespace orvex::gen::test
