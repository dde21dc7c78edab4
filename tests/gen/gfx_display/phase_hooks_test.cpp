// Frame-phase registrars, the two event handlers and the vertical-blank wait.
#include <gtest/gtest.h>

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = gfx_pass_state;

constexpr u32 kPhaseSetter = 0x8c043c60;
constexpr u32 kDispatch = 0x8c043ca0;
constexpr u32 kInHandler = 0x8c042580;
constexpr u32 kDisplayUpdate = 0x8c040d20;
constexpr u32 kPosition = 0x8c040740;
constexpr u32 kCount = gs::kBase + gs::kVblankCount;

class PhaseHooks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kPhaseSetter, returns(0));
        stubs.stub(kDisplayUpdate, returns(0));
        stubs.stub(kPosition, returns(18));
        stubs.stub(kInHandler, returns(0));
        stubs.allow(0x8c027400);
        fill_registers();
    }
};

TEST_F(PhaseHooks, RegistrarsEndInThePhaseSetter) {
    struct Case {
        sh4::GuestFn fn;
        u32 phase, argument;
    };
    const Case cases[] = {
        {fn_8c026da0, 0, 0x55},  {fn_8c026de0, 5, 0x55}, {fn_8c026e20, 8, gs::kBase + 2396},
        {fn_8c026e60, 2, 0x55},  {fn_8c026ea0, 11, gs::kBase + 2404}, {fn_8c026ee0, 12, 0x55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        stubs.calls.clear();
        ctx.r[4] = 0x8c0aa000 + c.phase;
        ctx.r[5] = 0x55;
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.r[0], c.phase);
        EXPECT_EQ(call.r[1], 0x8c0aa000 + c.phase);
        EXPECT_EQ(call.r[2], c.argument);
        EXPECT_EQ(call.pr, kCallerPr);  // a tail jump
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(PhaseHooks, EventHandlersDispatchTheirPhase) {
    stubs.stub(kDispatch, returns(0));
    struct Case {
        sh4::GuestFn fn;
        u32 phase;
    };
    for (const Case& c : {Case{gfx_hblank_in_handler, 2}, Case{gfx_hazard_strip_handler, 4}}) {
        stubs.calls.clear();
        ctx.r[4] = 30;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 1u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], c.phase);
    }
    ASSERT_TRUE(run(fn_8c026ffc));
}

TEST_F(PhaseHooks, WaitRunsPhasesSevenAndTwelveUntilTheCountMoves) {
    struct Case {
        const char* name;
        u32 in_handler;
        u32 bump_at;  // dispatch call after which the count moves; 0 = never before the end
        std::vector<u32> phases;
    };
    const Case cases[] = {
        {"inside a graphics event", 1, 0, {}},
        {"moves in the first iteration", 0, 1, {7, 12}},
        {"moves in the third iteration", 0, 5, {7, 12, 7, 12, 7, 12}},
        {"moves twice in one iteration", 0, 3, {7, 12, 7, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kInHandler, returns(c.in_handler));
        int dispatched = 0;
        StubResult phase;
        phase.action = [&, c](sh4::Ctx&, Memory& m) {
            if (++dispatched == int(c.bump_at)) m.write32(kCount, m.read32(kCount) + 1);
            if (c.bump_at == 3 && dispatched == 4) m.write32(kCount, m.read32(kCount) + 1);
        };
        stubs.stub(kDispatch, phase);
        mem.put32(kCount, 7);
        ASSERT_TRUE(run(fn_8c027400));
        EXPECT_EQ(ctx.r[0], 0u);
        std::vector<u32> phases;
        for (const StubCall& call : stubs.calls_to(kDispatch)) phases.push_back(call.r[0]);
        EXPECT_EQ(phases, c.phases);
    }
}

TEST_F(PhaseHooks, WaitGivesUpAfterItsIterations) {
    // The real dispatch over a phase table whose phases 7 and 12 count their runs.
    stubs.allow(kDispatch);
    stubs.allow(0x8c026ffc);
    for (u32 phase : {7u, 12u}) mem.record(0x8c148e74 + 8 * phase).word(0, 0x8c026ffc).word(4, 0);
    const u64 cycles = run_cycles(fn_8c027400);
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    // Each iteration: two dispatches (entry, two loads, a call, a return), two handler runs,
    // the loop's own calls, count load and loop head.
    EXPECT_GT(cycles, 20u * 0x100000);
    EXPECT_EQ(mem.get32(kCount), 0u);
}

TEST_F(PhaseHooks, DisplayChangesWaitForAVerticalBlankFirst) {
    stubs.stub(kInHandler, returns(1));  // the wait returns at once
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c026f60));
    ASSERT_EQ(stubs.calls_to(kDisplayUpdate).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDisplayUpdate)[0].r[0], 1u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);

    ctx.r[4] = 0xfffffff0;
    ctx.r[5] = 12;
    ASSERT_TRUE(run(fn_8c026f20));
    const auto moved = stubs.calls_to(kPosition);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].r[0], 0xfffffff0u);
    EXPECT_EQ(moved[0].r[1], 12u);
    EXPECT_EQ(moved[0].r[2], 0u);
    EXPECT_EQ(moved[0].pr, kCallerPr);
    EXPECT_EQ(ctx.r[0], 18u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
